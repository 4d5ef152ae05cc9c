#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "platform/linux/AtspiSelection.h"
#include "support/AccessibilityBus.h"

namespace {

// Run by the test below in a process of its own: a window whose line edit
// has the focus and part of its text selected, as a user would leave it.
TEST(AccessibleWindow, DISABLED_ShowsASelection) {
    QLineEdit edit;
    edit.setText("Ala ma kota");
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit, 10000));
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit, 10000));
    edit.setFocus();
    edit.setSelection(4, 2);
    std::printf("ready\n");
    std::fflush(stdout);
    QEventLoop().exec();  // until the test ends this process
}

using AtspiSelectionTest = AccessibilityBusTest;

TEST_F(AtspiSelectionTest, ReadsTheSelectionOfTheFocusedObject) {
    EXPECT_FALSE(AtspiSelection::read(QDeadlineTimer(1000)).found);  // nobody takes part yet
    startPeer("AccessibleWindow.DISABLED_ShowsASelection");
    AtspiSelection::Answer answer;
    // The application registers with the registry as it starts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            answer = AtspiSelection::read(QDeadlineTimer(1000));
            return answer.found;
        },
        20000));
    EXPECT_EQ(answer.text, "ma");
}

}  // namespace

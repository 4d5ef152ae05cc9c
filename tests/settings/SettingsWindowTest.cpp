/*
 * Covers the moment when closing the settings window and an unfinished edit meet. The test types a
 * server address into the real window, closes it without committing, lets the deferred deletion
 * run and then looks for the address in the fake platform's store.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsWindow.h"

namespace {

// Effective visibility is asked for, so an item inside a hidden parent is passed over and the
// typing cannot land in a field the user would not see.
QQuickItem* shown(QQuickItem* item, const QString& objectName) {
    if (item->objectName() == objectName && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = shown(child, objectName)) return found;
    return nullptr;
}

// A field being typed into keeps what was typed when its window closes: the
// window goes with its view, and nothing is lost with it.
TEST(SettingsWindowTest, ClosingTheWindowStoresTheFieldBeingEdited) {
    FakePlatform platform;
    SettingsWindow::show();
    QPointer<QQuickView> window = SettingsWindow::window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QQuickItem* root = window->rootObject();
    ASSERT_NE(root, nullptr);
    root->property("view").value<QObject*>()->setProperty("page", "activities");
    QQuickItem* row = shown(root, "server-ai.translatorURL");
    ASSERT_NE(row, nullptr);
    QQuickItem* field = shown(row, "serverField");
    ASSERT_NE(field, nullptr);

    field->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (char key : std::string("http://localhost:5002")) QTest::keyClick(window, key);
    // No Return comes before this: closing alone has to commit the address, while the field still
    // exists.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(window.isNull()) << "a closed window gives its view back";
    EXPECT_EQ(platform.defaults.value("ai.translatorURL"), "http://localhost:5002");
}

}  // namespace

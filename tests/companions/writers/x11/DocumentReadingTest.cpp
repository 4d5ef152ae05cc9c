#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <cstdio>

#include "companions/writers/DocumentReading.h"
#include "support/AccessibilityBus.h"
#include "support/QtPrinters.h"

namespace {

// Run by the tests below in a process of its own: a document window shaped
// like LibreOffice Writer's, with a menu whose title looks like a count, the
// document with two words selected, and the status bar's count. A line on
// standard input makes the status bar show the selection's count instead,
// as LibreOffice does while text is selected.
TEST(OfficeWindow, DISABLED_ShowsADocument) {
    QMainWindow window;
    window.setWindowTitle("Raport.odt - LibreOffice Writer");
    window.menuBar()->addMenu("Words: 99");
    auto* document = new QTextEdit;
    document->setPlainText("Ala ma kota. Kot ma Alę.");
    window.setCentralWidget(document);
    auto* counts = new QLabel("28 words, 177 characters");
    window.statusBar()->addWidget(counts);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 10000));
    document->setFocus();
    QTextCursor cursor = document->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    document->setTextCursor(cursor);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        if (read(STDIN_FILENO, line, sizeof line) > 0)
            counts->setText("Selected: 2 words, 10 characters");
    });
    std::printf("ready\n");
    std::fflush(stdout);
    QEventLoop().exec();  // until the test ends this process
}

class DocumentReadingTest : public AccessibilityBusTest {
protected:
    // The office window's application object, once it has registered.
    AccessibleObject office() {
        std::optional<AccessibleObject> app;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                app = reader->application(m_peer.processId(), 0.4);
                return app && reader->focusedWindow(*app);
            },
            20000));
        return app.value_or(AccessibleObject{});
    }

    std::unique_ptr<AccessibilityReader> reader = AccessibilityReader::createDefault();
};

TEST_F(DocumentReadingTest, ReadsTitleCountsAndSelectionOfTheFrontWindow) {
    EXPECT_TRUE(reader->isAvailable());
    EXPECT_FALSE(reader->application(12345678, 0.4));
    startPeer("OfficeWindow.DISABLED_ShowsADocument");
    const AccessibleObject app = office();
    EXPECT_EQ(DocumentReading::documentTitle(*reader, app), "Raport.odt - LibreOffice Writer");
    // The menu's look-alike count is passed over.
    EXPECT_EQ(DocumentReading::readCounts(*reader, app), (WordCounts{28, {}}));
    EXPECT_EQ(DocumentReading::readSelection(*reader, app), "ma kota");

    m_peer.write("select\n");
    std::optional<WordCounts> counts;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            counts = DocumentReading::readCounts(*reader, app);
            return counts && counts->selection;
        },
        10000));
    EXPECT_EQ(counts, (WordCounts{{}, 2}));
}

TEST_F(DocumentReadingTest, AnApplicationThatIsGoneReadsAsNothing) {
    startPeer("OfficeWindow.DISABLED_ShowsADocument");
    const AccessibleObject app = office();
    m_peer.kill();
    m_peer.waitForFinished(5000);
    EXPECT_EQ(DocumentReading::readCounts(*reader, app), std::nullopt);
    EXPECT_EQ(DocumentReading::readSelection(*reader, app), std::nullopt);
}

}  // namespace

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
#include <future>

#include "companions/writers/DocumentReading.h"
#include "platform/linux/AtspiSelection.h"
#include "support/AccessibilityBus.h"
#include "support/FakeAtspiApplication.h"
#include "support/OffThreadCall.h"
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

// Writer's tree as LibreOffice 7.4 shows it through its GTK plug-in: a menu
// bar whose closed menus hold thousands of items off screen, then the frame
// that hosts the document, which reports the focus as well as the paragraph
// with the caret, and each paragraph on screen holds its own part of the
// selection.
class WriterTreeTest : public AccessibilityBusTest {
protected:
    using Node = FakeAtspiApplication::Node;

    void SetUp() override {
        AccessibilityBusTest::SetUp();
        auto& nodes = writer.nodes;
        nodes["root"] = {"application", "soffice", {"frame"}};
        nodes["frame"] = {"frame", "Raport.odt - LibreOffice Writer", {"pane"}};
        nodes["frame"].active = true;
        nodes["pane"] = {"root pane", "", {"menubar", "host", "status"}};
        nodes["menubar"] = {"menu bar", "", {}};
        for (int menu = 0; menu < 4; ++menu) {
            const QString id = QString("menu%1").arg(menu);
            nodes["menubar"].children.append(id);
            nodes[id] = {"menu", "", {}};
            for (int item = 0; item < 1000; ++item) {
                const QString itemId = QString("%1_%2").arg(id).arg(item);
                nodes[id].children.append(itemId);
                nodes[itemId] = {"menu item", "", {}};
                nodes[itemId].showing = false;
            }
        }
        nodes["host"] = {"panel", "", {"scroll"}};
        nodes["host"].claimsFocus = true;
        nodes["scroll"] = {"scroll pane", "", {"document"}};
        nodes["document"] = {"document text", "Raport - LibreOffice Document", {"p1", "p2", "p3"}};
        nodes["p1"] = {"paragraph", "", {}, QString("Ala ma kota. Kot ma Alę.")};
        nodes["p2"] = {"paragraph", "", {}, QString()};
        nodes["p3"] = {"paragraph", "", {}, QString("Drugi akapit tutaj jest.")};
        nodes["status"] = {"status bar", "", {}};
        ASSERT_TRUE(writer.registerOnBus());
    }

    // Runs a read off this thread, which answers for the application.
    template <class F>
    auto call(F f) {
        return callOffThread(f);
    }

    FakeAtspiApplication writer;
    std::unique_ptr<AccessibilityReader> reader = AccessibilityReader::createDefault();
};

TEST_F(WriterTreeTest, TheSelectionIsReadFromTheParagraphsUnderTheFocusedFrame) {
    const struct {
        const char* name;
        QString caret;
        QList<std::pair<int, int>> p1, p3;
        QString selection;  // of the document
        QString atCaret;    // of the focused object alone
    } cases[] = {
        {"a word", "p1", {{0, 3}}, {}, "Ala", "Ala"},
        {"two ranges of a paragraph", "p1", {{0, 3}, {20, 24}}, {}, "Ala\nAlę.", "Ala\nAlę."},
        {"across paragraphs",
         "p3",
         {{4, 24}},
         {{0, 24}},
         "ma kota. Kot ma Alę.\nDrugi akapit tutaj jest.",
         "Drugi akapit tutaj jest."},
        {"nothing selected", "p3", {}, {}, "", ""},
    };
    for (const auto& c : cases) {
        writer.focused = c.caret;
        writer.nodes["p1"].selections = c.p1;
        writer.nodes["p3"].selections = c.p3;
        writer.calls = 0;
        const auto selection = call([&]() -> std::optional<QString> {
            // As the writers' poll asks, with time enough for a busy machine.
            const auto app = reader->application(getpid(), 10);
            if (!app) return std::nullopt;
            return DocumentReading::readSelection(*reader, *app);
        });
        EXPECT_EQ(selection, c.selection) << c.name;
        // Few enough calls for the poll's 0.4 s in Writer: the items of the
        // closed menus are passed by.
        EXPECT_LT(writer.calls, 100) << c.name;
        const auto answer = call([] { return AtspiSelection::read(QDeadlineTimer(2000)); });
        EXPECT_TRUE(answer.found) << c.name;
        EXPECT_EQ(answer.text.value_or(QString()), c.atCaret) << c.name;
    }
}

}  // namespace

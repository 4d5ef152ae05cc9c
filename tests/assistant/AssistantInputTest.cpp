/*
 * Checks where the assistant takes its text from and which source wins: a selection, a copy, a
 * file or text handed in. The tests put a selection or a copy into the fake platform, let the
 * shared model read, and call finishReads() before looking at the result. What the model has
 * already seen matters as much as what is there now, so the order of copying, clearing and
 * capturing is the substance of most tests. The loops reuse one model, so its state carries over
 * from case to case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <functional>

#include "assistant/AssistantModel.h"
#include "assistant/AssistantTask.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "send/DropChooserModel.h"
#include "widgets/WidgetStore.h"

namespace {

using Action = AssistantModel::Action;
using Kind = AssistantModel::Origin::Kind;

void copy(FakePlatform& platform, const QString& text) {
    auto item = std::make_unique<QMimeData>();
    item->setText(text);
    platform.pasteboard.write(std::move(item));
}

class AssistantInputTest : public ::testing::Test {
protected:
    void capture() {
        // The reads may still be under way when capture() returns; without the wait a test could
        // look at the text from before.
        model.capture();
        model.finishReads();
    }

    // Declared before the model and so constructed first: the fakes are in place when shared() is
    // called.
    FakePlatform platform;
    AssistantModel& model = AssistantModel::shared();
};

// Both sources are new at the first capture and the selection wins, with its outer white space
// trimmed. The copy passed over then is still taken once the selection is gone.
TEST_F(AssistantInputTest, CaptureTakesTheSelectionBeforeANewCopy) {
    copy(platform, "skopiowane");
    platform.selectedText.selection = "  zaznaczone\n";
    capture();
    EXPECT_EQ(model.text(), "zaznaczone");
    EXPECT_EQ(model.origin().kind, Kind::Selection);

    platform.selectedText.selection.reset();
    capture();  // the copy is new
    EXPECT_EQ(model.text(), "skopiowane");
    EXPECT_EQ(model.origin().kind, Kind::Clipboard);
    EXPECT_EQ(model.lastClipboard(), "skopiowane");
}

// Clearing marks the selection and the copy present at that moment as seen, so neither comes back
// at the next capture. Something selected or copied later is taken again.
TEST_F(AssistantInputTest, AfterClearingOnlyANewSelectionOrCopyIsTaken) {
    copy(platform, "stara kopia");
    platform.selectedText.selection = "stare zaznaczenie";
    capture();
    model.clear();
    model.finishReads();

    capture();
    EXPECT_TRUE(model.text().isEmpty());
    platform.selectedText.selection.reset();
    capture();
    EXPECT_TRUE(model.text().isEmpty());  // the copy was there when clearing

    copy(platform, "nowa kopia");
    capture();
    EXPECT_EQ(model.text(), "nowa kopia");
    model.clear();
    platform.selectedText.selection = "nowe zaznaczenie";
    capture();
    EXPECT_EQ(model.text(), "nowe zaznaczenie");
}

TEST_F(AssistantInputTest, ThePasteButtonTakesTheCopyEvenAfterClearing) {
    copy(platform, "kopia");
    capture();
    // The text being cleared is not the copy, so the copy is later refused because it was there
    // when clearing, not because it was the text cleared.
    model.setText("inny tekst", {});
    model.clear();
    model.finishReads();
    capture();
    EXPECT_TRUE(model.text().isEmpty());  // cleared by the user: stays empty
    model.takeClipboard();                // the paste button
    model.finishReads();
    EXPECT_EQ(model.text(), "kopia");
}

// The limit is inclusive, and a selection one character over it gives no value at all rather than
// a shortened text.
TEST_F(AssistantInputTest, SelectionsOverTheLimitAreNotTaken) {
    for (const auto& [length, taken] :
         std::vector<std::pair<int, bool>>{{8000, true}, {8001, false}}) {
        platform.selectedText.selection = QString(length, 'a');
        EXPECT_EQ(readSelectedText().has_value(), taken) << length;
    }
}

// Files dropped on the assistant, written by the test.
class AssistantFileTest : public AssistantInputTest {
protected:
    // Builds a path without creating anything, which the tests for a pipe and an absent file need.
    QString path(const QString& name) const { return dir.filePath(name); }
    // The file is closed, and its bytes flushed, as the function returns, so the caller can read
    // it at once.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    // The painter and then the writer are destroyed on return, which completes the PDF; the path
    // is of no use to a reader before that.
    QString writePdf(const QString& name, const QString& text) const {
        QPdfWriter writer(path(name));
        QPainter painter(&writer);
        if (text.isEmpty())
            painter.fillRect(QRect(100, 100, 2000, 2000), Qt::black);  // a picture only
        else
            painter.drawText(QRect(100, 100, 8000, 2000), text);
        return path(name);
    }
    void load(const QString& file, std::optional<Action> action = std::nullopt) {
        model.loadFile(QUrl::fromLocalFile(file), action);
        model.finishReads();
    }

    QTemporaryDir dir;
};

TEST_F(AssistantFileTest, TextOfPdfPlainAndHtmlFiles) {
    struct Case {
        QString file;
        QString text;
    };
    // The upper-case extension is recognised too. In the HTML file the heading and the paragraph
    // end up on lines of their own, and the image leaves nothing behind in the sentence around it.
    for (const Case& c : {
             Case{writePdf("Report.PDF", "Kwartalny raport sprzedaży"),
                  "Kwartalny raport sprzedaży"},
             Case{write("notes.txt", "  Zażółć gęślą jaźń\n"), "Zażółć gęślą jaźń"},
             Case{write("page.html",
                        "<html><body><h1>Tytuł</h1><p>Akapit <img src='http://example.com/x.png'>"
                        "tekstu</p></body></html>"),
                  "Tytuł\nAkapit tekstu"},
         }) {
        load(c.file);
        EXPECT_EQ(model.text(), c.text) << c.file.toStdString();
        // The origin keeps the bare file name, without the directory.
        EXPECT_EQ(model.origin(),
                  (AssistantModel::Origin{Kind::File, QFileInfo(c.file).fileName()}));
        EXPECT_TRUE(model.message().isEmpty());
    }
}

TEST_F(AssistantFileTest, AFileWithoutReadableTextSaysSoAndEmptiesTheText) {
    // Opening a pipe for reading blocks until somebody writes to it, so code that went by the .txt
    // name alone would hang here.
    ASSERT_EQ(mkfifo(path("pipe.txt").toLocal8Bit().constData(), 0600), 0);
    // The length is given because the bytes include zeros: taken as a plain C string, the array
    // would stop after 8 of the 11.
    const QString binary = write("image.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
    for (const QString& file : {writePdf("scan.pdf", {}), binary, path("pipe.txt"),
                                path("missing.txt"), write("blank.txt", " \n\t ")}) {
        // Gives each file an earlier text to remove, so an empty text afterwards is the result of
        // this load.
        model.setText("poprzedni tekst", {});
        load(file);
        EXPECT_TRUE(model.text().isEmpty()) << file.toStdString();
        EXPECT_EQ(model.origin(), (AssistantModel::Origin{Kind::File, QFileInfo(file).fileName()}));
        EXPECT_EQ(model.message(), "W tym pliku nie ma tekstu do odczytania");
    }
}

TEST_F(AssistantFileTest, NothingIsFetchedFromTheNetwork) {
    // An address that is not a local file ends in the same message as a file without text.
    model.loadFile(QUrl("http://127.0.0.1:9/remote.txt"));
    model.finishReads();
    EXPECT_EQ(model.message(), "W tym pliku nie ma tekstu do odczytania");
}

// The action given with the file runs on the text read from it. A later copy is noted in
// lastClipboard() but does not displace the file's text.
TEST_F(AssistantFileTest, ADroppedFileIsSummarisedAndKeptOverLaterCopies) {
    load(write("list.txt", "Długi list do przyjaciela."), Action::Summarize);
    EXPECT_EQ(model.lastAction(), Action::Summarize);
    ASSERT_EQ(platform.languageModel.calls.size(), 1);
    EXPECT_EQ(platform.languageModel.calls[0].prompt, "Długi list do przyjaciela.");

    copy(platform, "późniejsza kopia");
    capture();
    EXPECT_EQ(model.text(), "Długi list do przyjaciela.");
    EXPECT_EQ(model.lastClipboard(), "późniejsza kopia");
}

// Where no accessible object has the focus the selection is whatever was last
// selected anywhere; text handed in stands over it.
TEST_F(AssistantFileTest, HandedTextIsNotReplacedByASelection) {
    const std::pair<const char*, std::function<void()>> handIns[] = {
        {"dropped file", [&] { load(write("raport.txt", "Tekst podany.")); }},
        {"bus request", [&] { model.runAction("Tekst podany.", Action::Summarize); }},
    };
    for (const auto& [how, handIn] : handIns) {
        model.clear();
        // Set after clear(), so the model has not seen this selection yet; the hand-in is what
        // must make it count as seen.
        platform.selectedText.selection = "stare zaznaczenie";
        handIn();
        capture();
        EXPECT_EQ(model.text(), "Tekst podany.") << how;

        model.clear();
        capture();  // the selection was seen with the handed text
        EXPECT_EQ(model.text(), "") << how;
        platform.selectedText.selection = "nowe zaznaczenie";
        capture();
        EXPECT_EQ(model.text(), "nowe zaznaczenie") << how;
    }
}

// The handed text stands over the selection there was when it came, not over
// one the user makes afterwards, whether the notch was opened in between or not.
TEST_F(AssistantFileTest, ASelectionMadeAfterTheHandedTextReplacesIt) {
    const std::pair<const char*, std::function<void()>> handIns[] = {
        {"dropped file", [&] { load(write("raport.txt", "Tekst podany.")); }},
        {"bus request", [&] { model.runAction("Tekst podany.", Action::Summarize); }},
    };
    for (const auto& [how, handIn] : handIns) {
        // With false, no capture happens between the hand-in and the new selection, so the model
        // has to have noted the old selection at the hand-in itself to tell the two apart.
        for (bool openedBetween : {true, false}) {
            model.clear();
            platform.selectedText.selection = "stare zaznaczenie";
            handIn();
            // load() has waited already, but runAction() called directly has not. Reads it started
            // must be over before the selection changes below.
            model.finishReads();
            if (openedBetween) {
                capture();
                EXPECT_EQ(model.text(), "Tekst podany.") << how;
            }
            platform.selectedText.selection = "nowe zaznaczenie";
            capture();
            EXPECT_EQ(model.text(), "nowe zaznaczenie") << how << " " << openedBetween;
            EXPECT_EQ(model.origin().kind, Kind::Selection) << how;
            capture();  // taken once, it stays
            EXPECT_EQ(model.text(), "nowe zaznaczenie") << how << " " << openedBetween;
        }
    }
}

// The tab follows the layout: the board that holds the assistant if there is one, here Quick, and
// otherwise the assistant's own tab, Ai. Of the two files dropped, the first alone is read and
// sent to the language model.
TEST_F(AssistantFileTest, FilesDroppedOnTheChoosersTileAreSummarisedOnTheAssistantsTab) {
    for (const auto& [layouts, tab] : std::vector<std::pair<WidgetStore::Layouts, NotchTab::Tab>>{
             {{{NotchTab::Tab::Quick, {NookWidget::Kind::Assistant}}}, NotchTab::Tab::Quick},
             {{}, NotchTab::Tab::Ai}}) {
        WidgetStore::shared().setLayouts(layouts);
        NotchState state(NotchState::Geometry{});
        // Puts the notch in the middle of a drag, so the check below can tell that the drop ended
        // it.
        state.setFileDrag(true);
        DropChooserModel chooser;
        chooser.setNotchState(&state);
        // The fake outlives each pass of the loop, and the count of one below is meant for this
        // drop alone.
        platform.languageModel.calls.clear();

        chooser.dropOnAssistant({QUrl::fromLocalFile(write("a.txt", "Pierwszy plik.")),
                                 QUrl::fromLocalFile(write("b.txt", "Drugi plik."))});
        model.finishReads();

        EXPECT_FALSE(state.fileDrag());
        EXPECT_EQ(state.tab(), tab);
        EXPECT_EQ(model.text(), "Pierwszy plik.");
        ASSERT_EQ(platform.languageModel.calls.size(), 1);
        EXPECT_EQ(platform.languageModel.calls[0].instructions,
                  AssistantTask::instructions(Action::Summarize));
    }
}

}  // namespace

/*
 * Runs the shared WritersBridge against fakes for the front application, the accessibility tree,
 * the clipboard, the keyboard and the clock. A test brings an application to the front, starts the
 * bridge and then changes the fake tree or clipboard; the change shows once the clock has moved
 * and the reads have been waited for. Counts come from status texts met while walking the window,
 * the kind of document from the application or a title, and the selection from the tree, the
 * offered text or a copy. Two parameterised suites check the title rule and the tree walk on their
 * own, without starting the bridge.
 */
#include <gtest/gtest.h>

#include <QMimeData>
#include <limits>

#include "companions/common/FrontChanged.h"
#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "companions/writers/DocumentReading.h"
#include "companions/writers/WritersBridge.h"
#include "fakes/FakePlatform.h"
#include "platform/NotificationCenter.h"
#include "support/QtPrinters.h"

namespace {

using Attribute = AccessibilityReader::Attribute;
using Mode = WritersBridge::Mode;
using Source = WritersBridge::StatsSource;
using Event = FakeKeySender::Event;
using Object = FakeAccessibilityReader::Object;
using namespace Modifier;

// The third value is the process id. The fake tree is reached through it, and the key events
// further down are expected to carry the same 40.
const RunningApplication kWriter{"LibreOffice Writer", "libreoffice-writer", 40,
                                 "libreoffice-writer", "libreoffice"};
const RunningApplication kCalc{"LibreOffice Calc", "libreoffice-calc", 41, "libreoffice-calc",
                               "libreoffice"};
const RunningApplication kOnlyOffice{"ONLYOFFICE", "onlyoffice-desktopeditors", 42,
                                     "DesktopEditors", "DesktopEditors"};
const RunningApplication kTerminal{"Terminal", "xterm", 70, "XTerm", "xterm"};

// Puts the text in the Title attribute; the case that counts from a Description has to build its
// object by hand instead.
Object label(const QString& text) {
    Object object;
    object.role = "label";
    object.texts = {{Attribute::Title, text}};
    return object;
}

// Children are paths, used as keys into the fake's object map, so a container can be made before
// the objects it names are added.
Object container(const QString& role, const QStringList& children) {
    Object object;
    object.role = role;
    object.children = children;
    return object;
}

QStringList titles(const QList<CompanionAction>& actions) {
    QStringList list;
    for (const CompanionAction& action : actions) list.append(action.title);
    return list;
}

// Holds one fake office window for the tests to alter. The platform is a member, so it exists
// before the constructor body fills its tree and before a test first asks for the bridge.
class WritersBridgeTest : public testing::Test {
protected:
    WritersBridgeTest() {
        // Registered before a test starts the bridge, so the signal sent on starting with an
        // office in front is counted as well.
        platform.notifications.addObserver(frontChangedNotification, &context,
                                           [this](const Notification&) { ++frontSignals; });
        // LibreOffice Writer's window: a menu whose title looks like a
        // count, the document, and the status bar's count.
        FakeAccessibilityReader& tree = platform.accessibility;
        // A read goes from process id to application path, and from that path to its focused
        // window and object. Another application can borrow this window by mapping its own process
        // id to the same "/app".
        tree.applications.insert(kWriter.pid, "/app");
        tree.focusedWindows.insert("/app", "/window");
        tree.focusedObjects.insert("/app", "/document");
        tree.objects["/window"] = container("frame", {"/menu", "/document", "/status"});
        tree.objects["/menu"] = container("menu bar", {"/menu/words"});
        // The menu comes before the status bar in walk order. A walk that went into menus would
        // report 99 where the tests expect 28.
        tree.objects["/menu/words"] = label("Words: 99");
        tree.objects["/document"] = container("document text", {});
        tree.objects["/document"].selection = "";
        tree.objects["/status"] = container("status bar", {"/status/page", "/status/words"});
        tree.objects["/status/page"] = label("Page 1 of 3");
        tree.objects["/status/words"] = label("28 words, 177 characters");
    }

    WritersBridge& bridge() { return WritersBridge::shared(); }
    // Replaces the whole object. Counts already published stay as they are until another read has
    // run.
    void showStatus(const QString& text) {
        platform.accessibility.objects["/status/words"] = label(text);
    }
    void select(const QString& text) {
        platform.accessibility.objects["/document"].selection = text;
    }
    // One poll's reads have run and been published.
    void poll() {
        // The clock moves by exactly one polling interval, which starts the read; the wait then
        // holds the test until its result is there. Checking without the wait could still see the
        // values of the poll before.
        platform.clock.advance(2);
        bridge().waitForReads();
    }
    // Plays two parts, depending on when it is called: what the user had on the clipboard
    // beforehand, or what the application puts there in answer to Control+C.
    void copyOnControlC(const QString& copied) {
        auto data = std::make_unique<QMimeData>();
        data->setText(copied);
        platform.pasteboard.write(std::move(data));
    }

    FakePlatform platform;
    QObject context;
    int frontSignals = 0;
};

// Follows one application from the front to the back: reading, the work timer and the polling
// start together with it and stop together, while the values read last remain.
TEST_F(WritersBridgeTest, AnOfficeInFrontIsReadEveryTwoSecondsAndLeftAloneOtherwise) {
    platform.workspace.activate(kWriter);
    bridge().start();
    EXPECT_TRUE(bridge().frontmost());
    EXPECT_EQ(bridge().appName(), "LibreOffice Writer");
    EXPECT_TRUE(bridge().isPolling());
    EXPECT_TRUE(bridge().workTimer().active());
    EXPECT_EQ(frontSignals, 1);
    bridge().waitForReads();  // the first read runs at once
    EXPECT_EQ(bridge().documentWords(), 28);
    // The status text has no "Selected" part, so the selection count is absent rather than 0.
    EXPECT_EQ(bridge().selectionWords(), std::nullopt);

    // The comma groups digits: the count has to come out as 3200, not as 3 or 200, and the
    // character count after it must not be taken for words.
    showStatus("3,200 words, 19,092 characters");
    poll();
    EXPECT_EQ(bridge().documentWords(), 3200);

    // The document is named by its window's title, never by a dialog's.
    platform.workspace.frontTitle = "Raport.odt — LibreOffice Writer";
    EXPECT_EQ(bridge().workTimer().resolveProject(), "Raport.odt — LibreOffice Writer");
    platform.workspace.frontTitle = "Pytanie — LibreOffice";
    // With a dialog in front the title names the dialog, so the timer falls back to the
    // application's name, even though a title is there to read.
    platform.workspace.frontDialog = true;
    EXPECT_EQ(bridge().workTimer().resolveProject(), "LibreOffice Writer");
    platform.workspace.frontDialog = false;

    // Kept so that leaving the office can be checked to send exactly one more signal, whatever
    // number came before.
    const int signalsInFront = frontSignals;
    platform.workspace.activate(kTerminal);
    EXPECT_FALSE(bridge().frontmost());
    EXPECT_FALSE(bridge().isPolling());
    EXPECT_FALSE(bridge().workTimer().active());
    EXPECT_EQ(frontSignals, signalsInFront + 1);
    // The terminal does not replace the remembered application: this stays at the last office that
    // was in front.
    EXPECT_EQ(bridge().lastFrontApp(), kWriter);
    // The counter of the fake's reads shows directly that polling has stopped. The status text
    // changed next would give 1 instead of 3200 if a read still came through.
    const int reads = platform.accessibility.reads;
    showStatus("1 words, 1 characters");
    poll();
    EXPECT_EQ(platform.accessibility.reads, reads);
    EXPECT_EQ(bridge().documentWords(), 3200);  // the last values stay
}

// While something is selected the status bar gives the selection's count in place of the total, so
// the total has to be carried over from the earlier read: 28 stays although the text now says 2.
TEST_F(WritersBridgeTest, TheDocumentTotalOutlivesASelectionThatHidesIt) {
    platform.workspace.activate(kWriter);
    bridge().start();
    bridge().waitForReads();
    showStatus("Selected: 2 words, 10 characters");
    // The spaces and the line break around the text are trimmed before it is kept, which leaves
    // "Ala ma" and its 2 words.
    select("  Ala ma\n");
    poll();
    EXPECT_EQ(bridge().documentWords(), 28);
    EXPECT_EQ(bridge().selectionWords(), 2);
    EXPECT_EQ(bridge().lastSelection(), "Ala ma");
    EXPECT_EQ(bridge().statsSource(), Source::Selection);
    EXPECT_EQ(bridge().stats()->words, 2);

    // With the selection gone the status bar gives a total again. The selection's count and
    // statistics are dropped, but the text itself is kept for later use.
    showStatus("30 words, 190 characters");
    select("");
    poll();
    EXPECT_EQ(bridge().documentWords(), 30);
    EXPECT_EQ(bridge().selectionWords(), std::nullopt);
    EXPECT_EQ(bridge().statsSource(), Source::None);
    EXPECT_EQ(bridge().stats(), std::nullopt);
    EXPECT_EQ(bridge().lastSelection(), "Ala ma");  // never cleared
}

TEST_F(WritersBridgeTest, AnUnreadableWindowKeepsTheCounts) {
    platform.workspace.activate(kWriter);
    bridge().start();
    bridge().waitForReads();
    // First kind of failure: the application answers but has no focused window. The second, below,
    // turns the whole accessibility service off. Neither may be taken for a document without
    // words.
    platform.accessibility.focusedWindows.clear();
    poll();
    EXPECT_EQ(bridge().documentWords(), 28);
    platform.accessibility.available = false;
    poll();
    EXPECT_EQ(bridge().documentWords(), 28);
}

// Separates a count that was not reached from one that is gone. The same status text without a
// count first keeps 28, because the read stops early, and then clears it, because a whole read has
// seen everything.
TEST_F(WritersBridgeTest, AReadThatGaveUpKeepsTheCountsItDidNotReach) {
    platform.workspace.activate(kWriter);
    bridge().start();
    bridge().waitForReads();
    // A text without a count, so that 28 can only be the value kept from before and not one read
    // again.
    showStatus("Page 1 of 3");
    // Spent within the window, before its status bar.
    platform.accessibility.callsPerRead = 8;
    poll();
    EXPECT_EQ(bridge().documentWords(), 28);
    EXPECT_TRUE(bridge().countsGaveUp());
    // A whole read that finds none: the count is gone. The poll after a
    // read cut short passes by.
    platform.accessibility.callsPerRead = std::numeric_limits<int>::max();
    poll();
    poll();
    EXPECT_EQ(bridge().documentWords(), std::nullopt);
    EXPECT_FALSE(bridge().countsGaveUp());
}

// An application whose every read is cut short (a tree too large or too
// costly for a read) is read less and less often, and as often as before
// once a read goes through whole.
TEST_F(WritersBridgeTest, ReadsCutShortAgainAndAgainComeLessOften) {
    platform.workspace.activate(kWriter);
    bridge().start();
    bridge().waitForReads();
    FakeAccessibilityReader& tree = platform.accessibility;
    // Counts the polls in which the fake was read at all, not the calls made within them: one poll
    // adds at most 1 however many objects it visits.
    const auto pollsThatRead = [&](int polls) {
        int read = 0;
        for (int i = 0; i < polls; ++i) {
            const int before = tree.reads;
            poll();
            if (tree.reads != before) ++read;
        }
        return read;
    };
    // Too few for the counts' walk and for the selection's.
    tree.callsPerRead = 2;
    // Passing by 1, 2, 4, 8 and then 16 polls after each read: reads at
    // the polls 1, 3, 6, 11, 20, 37 and 54, and 10 polls still to pass by.
    EXPECT_EQ(pollsThatRead(60), 7);
    // A larger budget does not end the waiting early. The read at poll 54 set 16 polls to pass by;
    // 55 to 60 used up six, so the next ten still read nothing.
    tree.callsPerRead = std::numeric_limits<int>::max();
    EXPECT_EQ(pollsThatRead(10), 0);
    // A whole read, then every poll reads again.
    EXPECT_EQ(pollsThatRead(5), 5);
}

// A suite's kind of document needs a walk for its title besides the walk for the counts. If both
// drew on one budget of 30 calls, the second would be cut short and the counts reported as given
// up.
TEST_F(WritersBridgeTest, TheWalkForASuitesTitleLeavesTheCountsTheirOwnRead) {
    // Enough for either walk of the window, not for both.
    platform.accessibility.callsPerRead = 30;
    // The suite's process gets the fixture's own tree, so the expected count is again the 28 of
    // its status bar.
    platform.accessibility.applications.insert(kOnlyOffice.pid, "/app");
    platform.workspace.activate(kOnlyOffice);
    bridge().start();
    bridge().waitForReads();
    EXPECT_EQ(bridge().documentWords(), 28);
    EXPECT_FALSE(bridge().countsGaveUp());
}

TEST_F(WritersBridgeTest, ASelectionReadThatGaveUpKeepsTheStatisticsShown) {
    // A selection over two paragraphs, the caret in the first.
    FakeAccessibilityReader& tree = platform.accessibility;
    // The focused object is now a paragraph and not the document. The second part of the selection
    // can be found only by way of the parent they share, which is why both links, children and
    // parent, are filled in.
    tree.focusedObjects["/app"] = "/p1";
    tree.objects["/document"].children = QStringList{"/p1", "/p2"};
    for (const char* path : {"/p1", "/p2"}) {
        tree.objects[path] = container("paragraph", {});
        tree.objects[path].parent = "/document";
    }
    tree.objects["/p1"].selection = "Ala ma";
    tree.objects["/p2"].selection = "kota i psa";
    platform.workspace.activate(kWriter);
    bridge().start();
    bridge().waitForReads();
    // Stops the test here if there are no statistics, as the next line goes through the
    // pointer-like access of an optional.
    ASSERT_TRUE(bridge().stats());
    // Two words from the first paragraph and three from the second. After the read cut short, a
    // result of 2 would mean that half a selection had replaced the whole one.
    EXPECT_EQ(bridge().stats()->words, 5);
    // Spent before the second paragraph.
    tree.callsPerRead = 6;
    poll();
    EXPECT_EQ(bridge().stats()->words, 5);
    // The parts are joined by a line break, so the last word of one paragraph does not run into
    // the first of the next.
    EXPECT_EQ(bridge().lastSelection(), "Ala ma\nkota i psa");
}

// A poll that finds nothing selected may clear statistics taken from a selection, but not those
// the user asked for from the clipboard. The source tells the two apart.
TEST_F(WritersBridgeTest, ClipboardStatisticsSurviveAnEmptySelection) {
    platform.workspace.activate(kWriter);
    bridge().start();
    copyOnControlC("  Jeden dwa trzy.\n");
    bridge().useClipboard();
    EXPECT_EQ(bridge().statsSource(), Source::Clipboard);
    // Text counted from the clipboard becomes the last selection too, trimmed in the same way.
    EXPECT_EQ(bridge().lastSelection(), "Jeden dwa trzy.");
    poll();
    EXPECT_EQ(bridge().statsSource(), Source::Clipboard);
    EXPECT_EQ(bridge().stats()->words, 3);
}

TEST_F(WritersBridgeTest, RunsWhileAnyOfItsApplicationsShowsAWindow) {
    // Writer's document behind a module window that names no process the
    // window list can find: the document still counts.
    platform.workspace.launch(kWriter);
    // An empty list says that no window was found for this process, although the application is in
    // front.
    platform.workspace.windows.insert(kCalc.pid, QList<AppWindow>{});
    platform.workspace.activate(kCalc);
    bridge().start();
    EXPECT_TRUE(bridge().frontmost());
    EXPECT_TRUE(bridge().running());

    // Writer's one window is now of a type that is not a document. Being in front is then not
    // enough, and the bridge no longer counts as running.
    platform.workspace.windows.insert(kWriter.pid, QList<AppWindow>{{7, AppWindow::Type::Other}});
    // Takes in the changed window list at once, without moving the clock to the next poll.
    bridge().refresh();
    EXPECT_FALSE(bridge().running()) << "only a dialog is left";
}

// A module fixes the kind by itself, while a suite that edits several kinds is judged by a title:
// that of its window as long as there are no tabs, then that of the active tab.
TEST_F(WritersBridgeTest, TheKindOfDocumentFollowsTheModuleOrTheSuitesTitle) {
    platform.workspace.activate(kCalc);
    bridge().start();
    EXPECT_EQ(bridge().mode(), Mode::Sheets);

    FakeAccessibilityReader& tree = platform.accessibility;
    tree.applications.insert(kOnlyOffice.pid, "/oo");
    tree.focusedWindows.insert("/oo", "/oo/window");
    tree.objects["/oo/window"] = container("frame", {"/oo/tabs"});
    tree.objects["/oo/window"].texts = {{Attribute::Title, "Budget.xlsx"}};
    // The tab strip is empty at first, so the window's title "Budget.xlsx" has to decide.
    tree.objects["/oo/tabs"] = container("page tab list", {});
    platform.workspace.activate(kOnlyOffice);
    bridge().waitForReads();
    EXPECT_EQ(bridge().mode(), Mode::Sheets);

    // The active tab of its tab strip names the document.
    tree.objects["/oo/tabs"].children = QStringList{"/oo/tab1", "/oo/tab2"};
    tree.objects["/oo/tab1"] = container("page tab", {});
    // Not marked active, and without a text; the walk has to go past it to the second tab.
    tree.objects["/oo/tab1"].classes = QStringList{"tab-item"};
    tree.objects["/oo/tab2"] = container("page tab", {"/oo/tab2/name"});
    tree.objects["/oo/tab2"].classes = QStringList{"tab-item", "active"};
    // The name sits in a child of the tab, and in its Value rather than its Title. "Slides of Q3"
    // has no extension, so the word gives the kind.
    tree.objects["/oo/tab2/name"].texts = {{Attribute::Value, "Slides of Q3"}};
    poll();
    EXPECT_EQ(bridge().mode(), Mode::Slides);
    // The tab is still active and still carries the same text, but as the home tab it names no
    // document. The result is Docs, taken neither from "Slides of Q3" nor from the window's
    // "Budget.xlsx".
    tree.objects["/oo/tab2"].classes = QStringList{"tab-item", "active", "tab-home"};
    poll();
    EXPECT_EQ(bridge().mode(), Mode::Docs);
}

TEST_F(WritersBridgeTest, TheKindOfDocumentFollowsTheFrontWindowOfOneOfficeProcess) {
    // LibreOffice runs its modules in one process, each window with a class
    // of its own; whether the window can be read or not, the kind follows it
    // at once.
    const RunningApplication calcOfWriter{"LibreOffice Calc", "libreoffice-calc", kWriter.pid,
                                          "libreoffice-calc", "libreoffice"};
    // Both rounds use the same shared bridge. In the second the accessibility service is off, so
    // the kind can come from nothing but the front application.
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "readable" : "unreadable");
        platform.accessibility.available = readable;
        platform.workspace.activate(kWriter);
        bridge().start();
        bridge().waitForReads();
        ASSERT_EQ(bridge().mode(), Mode::Docs);

        platform.workspace.activate(calcOfWriter);
        bridge().waitForReads();
        EXPECT_EQ(bridge().appName(), "LibreOffice Calc");
        EXPECT_EQ(bridge().mode(), Mode::Sheets);
        EXPECT_EQ(bridge().lastFrontApp(), calcOfWriter);

        platform.workspace.activate(kWriter);
        bridge().waitForReads();
        EXPECT_EQ(bridge().appName(), "LibreOffice Writer");
        EXPECT_EQ(bridge().mode(), Mode::Docs);
    }
}

// The name becomes the last part of the test's name, so within a suite it must be unique and made
// of letters, digits and underscores.
struct TitleCase {
    const char* name;
    QString title;
    Mode mode;
};

class ModeFromTitleTest : public testing::TestWithParam<TitleCase> {};

// An extension outranks the words of a title, and its case is ignored: "plan.ODS" gives Sheets.
// Without an extension a word decides, as in "Umowa pdf", and with neither the result is Docs.
TEST_P(ModeFromTitleTest, ExtensionFirstThenWords) {
    EXPECT_EQ(WritersBridge::modeFromTitle(GetParam().title), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, ModeFromTitleTest,
    testing::Values(TitleCase{"Sheet", "Budget.xlsx", Mode::Sheets},
                    TitleCase{"OpenDocumentSheet", "~/Biuro/plan.ODS", Mode::Sheets},
                    TitleCase{"SlidesWord", "Slides of Q3", Mode::Slides},
                    TitleCase{"Presentation", "rok.odp", Mode::Slides},
                    TitleCase{"PdfExtension", "Raport.PDF", Mode::Pdf},
                    TitleCase{"PdfWord", "Umowa pdf", Mode::Pdf},
                    TitleCase{"PolishSheet", "Arkusz bez tytułu", Mode::Sheets},
                    // The extension of the last path component only.
                    TitleCase{"DirectoryDot", "a.xlsx/notatki", Mode::Docs},
                    TitleCase{"Empty", "", Mode::Docs}),
    [](const auto& info) { return std::string(info.param.name); });

// One window to walk. A path with a single slash hangs directly from the window; a deeper one is
// reached only if its parent lists it as a child.
struct WalkCase {
    const char* name;
    // Extra objects below the window, in walk order.
    QList<std::pair<QString, Object>> objects;
    // An empty WordCounts is not an empty optional: the first says that the walk ran and found no
    // count, and it is what the cases without a count expect.
    std::optional<WordCounts> counts;
};

class StatusWalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(StatusWalkTest, TheFirstReadableStatusTextDecides) {
    FakeAccessibilityReader reader;
    reader.focusedWindows.insert("/app", "/window");
    QStringList top;
    for (const auto& [path, object] : GetParam().objects) {
        reader.objects[path] = object;
        // "/t" has one slash and goes under the window, "/t/a" has two and does not. Adding it
        // there as well would let the walk reach it past the tool bar that should hide it.
        if (path.count(u'/') == 1) top.append(path);
    }
    reader.objects["/window"] = container("frame", top);
    EXPECT_EQ(DocumentReading::readCounts(reader, {"fake", "/app", 0.4}), GetParam().counts);
}

// A chain of `depth` containers ending in the status label.
QList<std::pair<QString, Object>> nested(int depth, const QString& text) {
    // Needs a depth of at least 1, since the last object is replaced at the end. With 15 it gives
    // 14 panels and the label as the fifteenth object.
    QList<std::pair<QString, Object>> chain;
    QString path;
    for (int i = 0; i < depth; ++i) {
        const QString child = path + "/n";
        // Done before the new object is appended, while the last one in the chain is still its
        // parent.
        if (i > 0) chain.last().second.children = QStringList{child};
        chain.append({child, container("panel", {})});
        path = child;
    }
    chain.last().second = label(text);
    return chain;
}

// A document count ends the walk, so 10 wins over 20, whereas a selection count lets it go on to
// the total. The text of 40 characters is too long to be read, one of 31 is not. Fifteen levels
// are the deepest that still count.
INSTANTIATE_TEST_SUITE_P(
    Trees, StatusWalkTest,
    testing::Values(
        WalkCase{"FirstWins",
                 {{"/a", label("10 words, 50 characters")}, {"/b", label("20 words")}},
                 WordCounts{10, {}}},
        WalkCase{"SelectionThenDocument",
                 {{"/a", label("Selected: 2 words, 9 characters")}, {"/b", label("20 words")}},
                 WordCounts{20, 2}},
        WalkCase{"LongTextsAreNotRead",
                 {{"/a", label("1234 words in this very long status text")}},
                 WordCounts{}},
        WalkCase{"DescriptionCounts",
                 {{"/a", Object{{{Attribute::Description, "Words: 56"}}, "label", {}, {}, {}}}},
                 WordCounts{56, {}}},
        WalkCase{"FifteenDeep", nested(15, "7 words"), WordCounts{7, {}}},
        WalkCase{"SixteenDeepIsTooDeep", nested(16, "7 words"), WordCounts{}},
        WalkCase{"ToolBarsAreSkipped",
                 {{"/t", container("tool bar", {"/t/a"})},
                  {"/t/a", label("Words: 5")},
                  {"/b", label("6 words")}},
                 WordCounts{6, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WritersBridgeTest, ASelectionOfferedByTheApplicationIsTakenAsIs) {
    platform.workspace.activate(kWriter);
    bridge().start();
    // This is the text the application offers by itself, kept apart from the selection in the
    // accessibility tree. As it is there, no key has to be pressed and the clipboard is left
    // alone.
    platform.selectedText.selection = "  zaznaczony tekst ";
    QString captured;
    bridge().captureSelectionThen([&](const QString& text) { captured = text; });
    bridge().waitForReads();
    EXPECT_EQ(captured, "zaznaczony tekst");
    EXPECT_EQ(bridge().lastSelection(), "zaznaczony tekst");
    EXPECT_TRUE(platform.keys.events.isEmpty());
}

// The longer way to a selection: no text is offered, so the keys are sent, the clipboard is read
// after a delay, and what the user had on it is put back.
TEST_F(WritersBridgeTest, OtherwiseControlCCopiesItAndTheClipboardComesBack) {
    platform.workspace.activate(kWriter);
    bridge().start();
    copyOnControlC("the user's own clipboard");
    QString captured;
    bridge().captureSelectionThen([&](const QString& text) { captured = text; });
    // The two waits follow the order of the work: the reads first show that no text is offered,
    // and that result sends the keystrokes the second wait is for.
    bridge().waitForReads();
    KeyStrokes::shared().waitForStrokes();
    EXPECT_EQ(platform.keys.events.size(), 4);  // Control down, C down and up, Control up
    // The second event is C going down, with the modifier already held and addressed to Writer's
    // process rather than to whatever is in front.
    EXPECT_EQ(platform.keys.events.at(1), (Event{8, command, true, kWriter.pid}));
    copyOnControlC(" Skopiowane zdanie. ");  // what the application copies
    // The clipboard is looked at 0.35 seconds after the keys. At 0.34 the callback must not have
    // run, although the copied text is already there.
    platform.clock.advance(0.34);
    EXPECT_TRUE(captured.isEmpty());
    platform.clock.advance(0.01);
    EXPECT_EQ(captured, "Skopiowane zdanie.");
    EXPECT_EQ(bridge().statsSource(), Source::Selection);
    // Checked after the callback: the copied sentence has been taken and the user's own text is
    // back.
    EXPECT_EQ(platform.pasteboard.current()->text(), "the user's own clipboard");
}

// Covers both ways a copy can fail: the application ignores the keys, or it cannot be brought
// forward for them. The caller still gets an answer in both, the text selected last.
TEST_F(WritersBridgeTest, ACopyThatNeverCameGivesTheLastSelection) {
    platform.workspace.activate(kWriter);
    bridge().start();
    select("stare");
    poll();
    QStringList captured;
    // A list and not a single string, so that a callback run twice, or not at all, would show in
    // the result.
    const auto done = [&](const QString& text) { captured.append(text); };
    bridge().captureSelectionThen(done);  // the application copies nothing
    bridge().waitForReads();
    KeyStrokes::shared().waitForStrokes();
    platform.clock.advance(0.35);
    platform.keys.refuses = true;  // it cannot be brought forward
    bridge().captureSelectionThen(done);
    bridge().waitForReads();
    KeyStrokes::shared().waitForStrokes();
    EXPECT_EQ(captured, QStringList({"stare", "stare"}));
    // Since nothing was copied, there is nothing to put back, and the clipboard must not be
    // written at all.
    EXPECT_EQ(platform.pasteboard.writes, 0);
}

// The start is the count at the click, not the one from the last poll, and the words of the
// session are the difference, held at 0 or above.
TEST_F(WritersBridgeTest, TheSessionCountsWordsAddedSinceItsStart) {
    platform.workspace.activate(kWriter);
    bridge().start();
    bridge().startSession();
    EXPECT_EQ(bridge().sessionWords(), std::nullopt);  // no count yet
    bridge().waitForReads();
    bridge().setMode(Mode::Docs);
    showStatus("1150 words");
    poll();
    showStatus("1200 words");  // written since the last poll
    // Taken before the call, as the start is dated from the click and not from the end of the read
    // that follows it.
    const QDateTime clicked = platform.clock.now();
    bridge().startSession();
    bridge().waitForReads();
    // The read made for the start finds 1200. Using the polled 1150 would credit the session with
    // 50 words written before it.
    EXPECT_EQ(bridge().sessionStart(), 1200);
    EXPECT_EQ(bridge().sessionStartedAt(), clicked);
    showStatus("1350 words");
    poll();
    EXPECT_EQ(bridge().sessionWords(), 150);
    // 100 words fewer than at the start gives 0 and not -100; deleting text does not end the
    // session.
    showStatus("1100 words");
    poll();
    EXPECT_EQ(bridge().sessionWords(), 0);
    bridge().endSession();
    EXPECT_EQ(bridge().sessionWords(), std::nullopt);
}

TEST_F(WritersBridgeTest, CommandsUseLibreOfficesShortcutsAndOnesItLacksAreNotSent) {
    platform.workspace.activate(kWriter);
    bridge().start();
    bridge().performCommand("wr.pasteplain");
    KeyStrokes::shared().waitForStrokes();
    // Modifiers go down one at a time and come up in reverse. The flags of an event already
    // include its own change: the first release still shows two modifiers, and the last shows 0.
    EXPECT_EQ(platform.keys.events, QList<Event>({{55, command, true, 40},
                                                  {56, command | shift, true, 40},
                                                  {58, command | shift | option, true, 40},
                                                  {9, command | shift | option, true, 40},
                                                  {9, command | shift | option, false, 40},
                                                  {58, command | shift, false, 40},
                                                  {56, command, false, 40},
                                                  {55, 0, false, 40}}));
    // Empties the record, so that index 1 below is the key pressed for this command and not one
    // from the last.
    platform.keys.events.clear();
    bridge().performCommand("wr.redo");
    KeyStrokes::shared().waitForStrokes();
    EXPECT_EQ(platform.keys.events.at(1).key, 16);  // Control+Y

    platform.keys.events.clear();
    // A command without a shortcut sends nothing and leaves a notice for the user, and its action
    // is marked unavailable so that a view can show this beforehand.
    bridge().performCommand("wr.zoomin");
    EXPECT_TRUE(platform.keys.events.isEmpty());
    EXPECT_FALSE(bridge().keyNotice().isEmpty());
    const auto zoom = actionsForIDs({"wr.zoomin"}, {bridge().actions()});
    EXPECT_FALSE(zoom.front().available);
}

TEST_F(WritersBridgeTest, ACommandWithNoOfficeApplicationDoesNothing) {
    // Installed but not running: starting it would be possible, so an empty list of launches shows
    // that the command chose not to.
    platform.applications.install({"libreoffice-writer", "LibreOffice Writer", ""});
    platform.workspace.activate(kTerminal);
    bridge().start();
    bridge().performCommand("wr.undo");
    KeyStrokes::shared().waitForStrokes();
    EXPECT_TRUE(platform.workspace.launchedIds.isEmpty()) << "no office application is started";
    EXPECT_TRUE(platform.keys.focusRequests.isEmpty());
}

TEST_F(WritersBridgeTest, GroupsAndEarSidesFollowTheKindOfDocument) {
    const auto pdf = bridge().commandGroups(Mode::Pdf);
    ASSERT_EQ(pdf.size(), 1);
    EXPECT_EQ(pdf.front().title, "PDF");
    EXPECT_EQ(pdf.front().actions.size(), 8);
    EXPECT_EQ(pdf.front().actions.front().title, "Powiększ");
    const auto [left, right] = bridge().earActions(Mode::Slides);
    EXPECT_EQ(titles(left), QStringList({"Cofnij", "Pogrubienie", "Kursywa", "Kopiuj"}));
    EXPECT_EQ(titles(right), QStringList({"Wklej", "Zapisz"}));
    // Flattens the groups to identifiers, so the checks below do not depend on which group holds a
    // command.
    const auto ids = [this](Mode mode) {
        QStringList list;
        for (const auto& group : bridge().commandGroups(mode))
            for (const auto& action : group.actions) list.append(action.id);
        return list;
    };
    EXPECT_TRUE(ids(Mode::Sheets).contains("wr.cut"));
    EXPECT_FALSE(ids(Mode::Docs).contains("wr.cut"));
    EXPECT_TRUE(ids(Mode::Docs).contains("wr.link"));
    EXPECT_TRUE(ids(Mode::Slides).contains("wr.home"));
}

TEST_F(WritersBridgeTest, TheBundleTableIsMatchedExactly) {
    const RunningApplication powerpoint{"PowerPoint", "com.microsoft.Powerpoint", 80};
    // The two identifiers differ in the case of a single letter. The mismatch is tried first, so
    // the bridge is seen to ignore it before the exact one is accepted.
    const RunningApplication wrongCase{"PowerPoint", "com.microsoft.PowerPoint", 81};
    platform.workspace.activate(wrongCase);
    bridge().start();
    EXPECT_FALSE(bridge().frontmost());
    platform.workspace.activate(powerpoint);
    EXPECT_TRUE(bridge().frontmost());
    EXPECT_EQ(bridge().mode(), Mode::Slides);
    EXPECT_EQ(bridge().appName(), "PowerPoint");
}

}  // namespace

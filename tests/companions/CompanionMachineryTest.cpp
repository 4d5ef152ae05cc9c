/*
 * Checks how a companion command gets from its table entry to key events, and how the bridge to an
 * editor learns whether that editor runs and is in front. The FakePlatform a test builds supplies
 * the workspace, the clock and the key sender that the shared singletons then use. Changes go in
 * through the fake workspace, and the clock is moved by hand, because delayed signals, late
 * strokes and polling depend on it. Strokes asked of the bridge are typed on a thread of their
 * own, so a test must wait for that thread before it reads the events.
 */
#include <gtest/gtest.h>

#include "companions/common/AppWindowProbe.h"
#include "companions/common/CompanionActionList.h"
#include "companions/common/FrontChanged.h"
#include "companions/common/KeyStroke.h"
#include "companions/editors/FinalCutBridge.h"
#include "fakes/FakePlatform.h"
#include "platform/NotificationCenter.h"

namespace {

using Event = FakeKeySender::Event;
using namespace Modifier;

// The third value is the pid. It comes back in the typed events and in activatedPids, so the three
// applications need different ones.
const RunningApplication kKdenlive{"Kdenlive", "org.kde.kdenlive", 50, "kdenlive", "kdenlive"};
const RunningApplication kFinalCut{"Final Cut Pro", "com.apple.FinalCutApp", 60};
const RunningApplication kOther{"Terminal", "xterm", 70, "XTerm", "xterm"};

// One stroke and the events it must produce. The events are written without a pid, which the test
// fills in, and their flags are the modifiers held at that moment.
struct StrokeCase {
    const char* name;
    quint16 key;
    quint64 flags;
    QList<Event> events;
};

class KeyStrokeTest : public testing::TestWithParam<StrokeCase> {
protected:
    FakePlatform platform;
};

// A modifier's own bit is already set on its down event and already gone on its up event. With
// Control and Shift, 56 goes down carrying shift, then 59 carrying both; on the way up 59 carries
// shift alone and 56 carries 0.
TEST_P(KeyStrokeTest, ModifiersGoDownInTableOrderAndUpInReverse) {
    const StrokeCase& c = GetParam();
    EXPECT_TRUE(sendKeyStroke(c.key, c.flags, 42));
    // The parameter is const, so the expected events are copied before the pid is put in.
    QList<Event> expected = c.events;
    for (Event& event : expected) event.pid = 42;
    EXPECT_EQ(platform.keys.events, expected);
    // One pause of 8 ms belongs to each event, the last one included: the six events of
    // ControlShift need six pauses.
    EXPECT_EQ(platform.keys.pauses, QList<double>(expected.size(), 0.008));
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, KeyStrokeTest,
    testing::Values(StrokeCase{"NoModifiers", 11, 0, {{11, 0, true}, {11, 0, false}}},
                    // Control with Shift follows the table, not the hint's glyph order.
                    StrokeCase{"ControlShift",
                               15,
                               control | shift,
                               {{56, shift, true},
                                {59, control | shift, true},
                                {15, control | shift, true},
                                {15, control | shift, false},
                                {59, shift, false},
                                {56, 0, false}}},
                    StrokeCase{"ShiftCommandZ",
                               6,
                               shift | command,
                               {{55, command, true},
                                {56, command | shift, true},
                                {6, command | shift, true},
                                {6, command | shift, false},
                                {56, command, false},
                                {55, 0, false}}},
                    // A bit beyond the four modifiers rides on the key's own events only.
                    StrokeCase{"ExtraBit",
                               0,
                               command | 0x800000,
                               {{55, command, true},
                                {0, command | 0x800000, true},
                                {0, command | 0x800000, false},
                                {55, 0, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal has to come before the first modifier goes down. Otherwise Command would be left
// pressed with no event to release it.
TEST(KeyStrokeRefusalTest, NothingIsTypedWhenTheProcessCannotBeBroughtForward) {
    FakePlatform platform;
    platform.keys.refuses = true;
    EXPECT_FALSE(sendKeyStroke(11, command, 42));
    EXPECT_TRUE(platform.keys.events.isEmpty());
}

// An empty optional means the window list could not be read, while an empty list means it was read
// and holds no window. The two lead to opposite answers.
struct WindowsCase {
    const char* name;
    std::optional<QList<AppWindow>> windows;
    bool busy;
    bool standard;
};

class StandardWindowTest : public testing::TestWithParam<WindowsCase> {
protected:
    FakePlatform platform;
};

// The answer is no only when the list was read, the process is not marked busy and no window in it
// is Standard. An unreadable list or a busy process therefore counts as having a window.
TEST_P(StandardWindowTest, EveryDoubtCountsAsAStandardWindow) {
    const WindowsCase& c = GetParam();
    platform.workspace.windows.insert(kKdenlive.pid, c.windows);
    // The busy case also has an empty list, which alone would give false. Getting true shows that
    // the mark is looked at before the windows.
    if (c.busy) AppWindowProbe::markBusy(kKdenlive.pid);
    EXPECT_EQ(AppWindowProbe::hasStandardWindow(kKdenlive), c.standard);
}

const AppWindow kDialog{1, AppWindow::Type::Other};
const AppWindow kDocument{2, AppWindow::Type::Standard};

INSTANTIATE_TEST_SUITE_P(
    Windows, StandardWindowTest,
    testing::Values(WindowsCase{"Unreadable", std::nullopt, false, true},
                    WindowsCase{"AllClosed", QList<AppWindow>{}, false, false},
                    WindowsCase{"OnlyDialogs", QList<AppWindow>{kDialog, kDialog}, false, false},
                    WindowsCase{"DialogAndDocument", QList<AppWindow>{kDialog, kDocument}, false,
                                true},
                    WindowsCase{"BusyIsNotAsked", QList<AppWindow>{}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A mark belongs to one pid, so marking 5 leaves 6 free. It lapses by the clock alone: it still
// holds at 59.9 s and is gone at 60.1 s.
TEST(AppWindowProbeTest, ABusyMarkLastsSixtySeconds) {
    FakePlatform platform;
    EXPECT_FALSE(AppWindowProbe::isBusyCached(5));
    AppWindowProbe::markBusy(5);
    EXPECT_TRUE(AppWindowProbe::isBusyCached(5));
    EXPECT_FALSE(AppWindowProbe::isBusyCached(6));
    platform.clock.advance(59.9);
    EXPECT_TRUE(AppWindowProbe::isBusyCached(5));
    platform.clock.advance(0.2);
    EXPECT_FALSE(AppWindowProbe::isBusyCached(5));
}

// The result is built by walking the ids, not the table: a repeated id gives its action twice, and
// an unknown one leaves no gap. Callers that take front() must pass an id the table has, since an
// unknown one gives an empty list.
TEST(ActionsForIdsTest, KeepsTheOrderAndRepeatsOfTheIdsAndSkipsUnknownOnes) {
    FakePlatform platform;
    auto ids = [](const QList<CompanionAction>& actions) {
        QStringList list;
        for (const auto& action : actions) list.append(action.id);
        return list;
    };
    const auto& table = FinalCutBridge::table();
    EXPECT_EQ(ids(actionsForIDs({"undo", "play", "redo"}, table)),
              QStringList({"undo", "play", "redo"}));
    EXPECT_EQ(ids(actionsForIDs({"blade", "nope", "blade"}, table)),
              QStringList({"blade", "blade"}));
    EXPECT_TRUE(actionsForIDs({"nope"}, table).isEmpty());
    // This is the hint of the plain table. The same id taken from the bridge's actions can carry
    // another key and hint, as it does with kKdenlive in front.
    EXPECT_EQ(helpTag(actionsForIDs({"cut"}, table).front()), "Tnij tu (Ctrl+B)");
}

// The second and third cases both have an empty hint. What tells a missing shortcut from an action
// that simply has none to show is the pair of flags at the end, which the third case leaves at
// their defaults.
TEST(HelpTagTest, NamesTheShortcutOrWhyThereIsNone) {
    struct Case {
        CompanionAction action;
        QString help;
    };
    const Case cases[] = {
        {{"cut", "Tnij tu", "scissors", 11, 0, "Ctrl+B"}, "Tnij tu (Ctrl+B)"},
        {{"range", "Zakres", "rectangle.dashed", 15, 0, "", false, false},
         "Zakres — brak skrótu w tym programie"},
        {{"editor", "Edytor", "pianokeys", 0, 0, ""}, "Edytor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.id.toStdString());
        EXPECT_EQ(helpTag(c.action), c.help);
    }
}

// Gives the bridge tests a fake desktop with one installed editor and counts the front signals.
// Members are destroyed in reverse order, so the observer's context goes before the platform.
class EditorBridgeTest : public testing::Test {
protected:
    EditorBridgeTest() {
        // Observing starts in the constructor, ahead of any start(), so a signal raised by start()
        // itself is counted too.
        platform.notifications.addObserver(frontChangedNotification, &context,
                                           [this](const Notification&) { ++frontSignals; });
        platform.applications.install({"org.kde.kdenlive", "Kdenlive", ""});
    }
    FinalCutBridge& bridge() { return FinalCutBridge::shared(); }
    // The keys typed so far, once the key thread has typed them.
    const QList<Event>& typed() {
        // Without this wait the list would be read while the key thread may still be adding to it.
        // The list is returned by reference, so a test that wants only later strokes clears it
        // first.
        KeyStrokes::shared().waitForStrokes();
        return platform.keys.events;
    }

    FakePlatform platform;
    QObject context;
    int frontSignals = 0;
};

// The editor is in front before start(), which signals at once and once more within 1.5 s. Leaving
// the front makes the third signal, though the editor goes on running.
TEST_F(EditorBridgeTest, SignalsWhenTheEditorComesToTheFrontAndAgainAfterTheStart) {
    platform.workspace.activate(kKdenlive);
    bridge().start();
    EXPECT_TRUE(bridge().running());
    EXPECT_TRUE(bridge().frontmost());
    EXPECT_EQ(frontSignals, 1);
    platform.clock.advance(1.5);
    EXPECT_EQ(frontSignals, 2);

    platform.workspace.activate(kOther);
    EXPECT_FALSE(bridge().frontmost());
    EXPECT_TRUE(bridge().running());
    EXPECT_EQ(frontSignals, 3);
    // The clock has not moved since the switch, so lastFront() must hold the moment the editor
    // left the front.
    EXPECT_EQ(bridge().lastFront(), platform.clock.now());
}

// A window in front that retitles itself a thousand times a second costs a
// window list each time no more: the lists are read when they change.
TEST_F(EditorBridgeTest, AChangeOfTheWindowInFrontReadsNoWindowList) {
    platform.workspace.launch(kKdenlive);
    platform.workspace.activate(kOther);
    bridge().start();
    // The count is taken after start(), so that reads made while starting do not blur the
    // comparison.
    const int reads = platform.workspace.windowReads;
    for (int i = 0; i < 100; ++i) {
        platform.workspace.frontTitle = QString("Kompilacja %1 %").arg(i);
        emit platform.workspace.frontApplicationChanged();
    }
    platform.workspace.activate(kKdenlive);
    EXPECT_TRUE(bridge().frontmost());
    EXPECT_EQ(platform.workspace.windowReads, reads);

    // An empty list with windowsChanged is what makes the bridge read again. An editor without a
    // standard window no longer counts as running, even though its process has not ended.
    platform.workspace.windows.insert(kKdenlive.pid, QList<AppWindow>{});
    emit platform.workspace.windowsChanged();
    EXPECT_GT(platform.workspace.windowReads, reads);
    EXPECT_FALSE(bridge().running());
}

TEST_F(EditorBridgeTest, ClosingTheLastWindowSignalsOnlyWhileInFront) {
    platform.workspace.activate(kKdenlive);
    bridge().start();
    // Two seconds let the repeated signal after the start go by, so that it cannot be mistaken for
    // one caused by the window.
    platform.clock.advance(2);
    frontSignals = 0;

    platform.workspace.windows.insert(kKdenlive.pid, QList<AppWindow>{});
    emit platform.workspace.windowsChanged();
    EXPECT_FALSE(bridge().running());
    // Running and frontmost are separate answers: with its last window closed the editor is not
    // running for the bridge, yet it is still the application in front.
    EXPECT_TRUE(bridge().frontmost());
    EXPECT_EQ(frontSignals, 1);

    platform.workspace.windows.remove(kKdenlive.pid);
    platform.workspace.activate(kOther);
    // Cleared once more because the switch to another application signals by itself.
    frontSignals = 0;
    platform.workspace.windows.insert(kKdenlive.pid, QList<AppWindow>{});
    emit platform.workspace.windowsChanged();
    EXPECT_FALSE(bridge().running());
    EXPECT_EQ(frontSignals, 0);
}

// The first peer matches by its class although the instance is "x". The second has a version in
// its class and is found by the instance "ardour". The third has neither and is refused.
TEST_F(EditorBridgeTest, PeersAreFoundByClassThenByInstance) {
    CompanionPeer peer = CompanionPeer::desktop("Ardour", {"Ardour"}, "ardour");
    EXPECT_TRUE(peer.matches({"", "", 1, "ardour", "x"}));
    EXPECT_TRUE(peer.matches({"", "", 1, "Ardour-8.1", "ardour"}));
    EXPECT_FALSE(peer.matches({"", "", 1, "Audacity", "audacity"}));
}

// Follows one command through three states of the editor: not running, in front, and running
// behind another window.
TEST_F(EditorBridgeTest, ACommandStartsTheEditorTypesNowOrAfterBringingItForward) {
    bridge().start();
    const auto blade = actionsForIDs({"blade"}, bridge().actions()).front();
    bridge().perform(blade);  // not running: started, nothing typed
    EXPECT_EQ(platform.workspace.launchedIds, QStringList{"org.kde.kdenlive"});
    // typed() has waited for the key thread, so an empty list means that no stroke was queued, not
    // that one is still on its way.
    EXPECT_TRUE(typed().isEmpty());

    platform.workspace.activate(kKdenlive);
    bridge().perform(blade);
    EXPECT_EQ(typed(), QList<Event>({{7, 0, true, 50}, {7, 0, false, 50}}));

    // The earlier stroke is removed so that the final count covers only the one typed after the
    // activation.
    platform.keys.events.clear();
    platform.workspace.activate(kOther);
    bridge().perform(blade);
    EXPECT_EQ(platform.workspace.activatedPids, QList<qint64>{50});
    EXPECT_TRUE(typed().isEmpty());
    // Bringing the editor forward takes a moment, so the stroke is held back by a delay on the
    // clock. Typed at once, it could reach the window that was in front before.
    platform.clock.advance(0.3);
    EXPECT_EQ(typed().size(), 2);
}

// Waiting for the editor's window and the pauses between the events would
// hold up the notch: every stroke is typed on the key thread, the only one
// that uses the key sender.
TEST_F(EditorBridgeTest, KeysAreTypedOnTheKeyThreadAndTheNoticeComesBack) {
    platform.workspace.activate(kKdenlive);
    bridge().start();
    platform.keys.refuses = true;
    bridge().perform(actionsForIDs({"blade"}, bridge().actions()).front());
    KeyStrokes::shared().waitForStrokes();
    // The outcome is known only after the key thread has tried the stroke, so the notice may be
    // read only after the wait.
    EXPECT_TRUE(bridge().keyNotice().contains("Kdenlive"));
    platform.keys.refuses = false;
    bridge().perform(actionsForIDs({"undo"}, bridge().actions()).front());
    // Undo has one modifier, which makes four events: modifier down, key down, key up, modifier
    // up. The refused blade added none.
    EXPECT_EQ(typed().size(), 4);
    EXPECT_TRUE(bridge().keyNotice().isEmpty());
    // Six entries against four typed events show that calls which type nothing are recorded as
    // well. They too must come from the key thread.
    EXPECT_EQ(platform.keys.threads, QStringList(6, "brimlet.keys"));
}

// The bridge keeps the table's ids but swaps in the shortcuts of the editor it serves, so "cut" is
// Shift+R here and not the table's Ctrl+B. An id without a shortcut stays in the list, marked
// unavailable.
TEST_F(EditorBridgeTest, KdenliveCommandsUseItsShortcutsAndOnesItLacksAreNeverSent) {
    platform.workspace.activate(kKdenlive);
    bridge().start();
    const auto actions = bridge().actions();
    const auto cut = actionsForIDs({"cut"}, actions).front();
    EXPECT_EQ(std::tuple(cut.key, cut.flags, cut.hint), std::tuple(quint16(15), shift, "Shift+R"));
    const auto range = actionsForIDs({"range"}, actions).front();
    EXPECT_FALSE(range.available);
    const QVariantMap rangeKey = toVariantList({range}).front().toMap();
    EXPECT_EQ(rangeKey["help"], "Zakres — brak skrótu w tym programie");
    // An unavailable action has to be stopped before any key is queued, yet the user still gets a
    // notice saying why nothing happened.
    bridge().perform(range);
    EXPECT_TRUE(typed().isEmpty());
    EXPECT_FALSE(bridge().keyNotice().isEmpty());

    platform.keys.refuses = true;
    bridge().perform(cut);
    EXPECT_TRUE(typed().isEmpty());
    EXPECT_TRUE(bridge().keyNotice().contains("Kdenlive"));
    platform.keys.refuses = false;
    bridge().perform(cut);
    // Called only for its wait. The old notice goes away once a stroke has succeeded, and that is
    // not known earlier.
    typed();
    EXPECT_TRUE(bridge().keyNotice().isEmpty());
}

// The pad against Kdenlive's own menus: Home alone goes to the clip's start,
// the project's start is Ctrl+Home.
TEST_F(EditorBridgeTest, KdenliveKeysAreItsMenuShortcuts) {
    struct Case {
        const char* id;
        std::optional<std::pair<quint16, quint64>> key;  // none: dimmed
    };
    // The command bit stands for Ctrl here: "home" is key 115 with command, which is Ctrl+Home. An
    // empty optional means that the action must be listed but unavailable.
    const Case cases[] = {
        {"home", {{115, command}}}, {"play", {{49, 0}}},
        {"cut", {{15, shift}}},     {"marker", {{5, 0}}},
        {"render", {{36, shift}}},  {"share", {{36, command}}},
        {"delete", {{117, 0}}},     {"redo", {{6, command | shift}}},
        {"disable", std::nullopt},  {"fit", std::nullopt},
    };
    platform.workspace.activate(kKdenlive);
    bridge().start();
    const auto actions = bridge().actions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto action = actionsForIDs({c.id}, actions).front();
        EXPECT_EQ(action.available, c.key.has_value());
        // Only an available action has a key to compare, and reading an empty optional would be
        // undefined behaviour.
        if (c.key) {
            EXPECT_EQ(std::pair(action.key, action.flags), *c.key);
        }
    }
}

// The command becomes two strokes: 19 with command to focus the timeline, then 115 alone. The
// modifier must be up again before 115 goes down, or the editor would receive a different
// shortcut.
TEST_F(EditorBridgeTest, TimelineCommandsFocusTheTimelineFirstInTheTableEditor) {
    platform.workspace.activate(kFinalCut);
    bridge().start();
    bridge().perform(actionsForIDs({"home"}, bridge().actions()).front());
    EXPECT_EQ(typed(), QList<Event>({{55, command, true, 60},
                                     {19, command, true, 60},
                                     {19, command, false, 60},
                                     {55, 0, false, 60},
                                     {115, 0, true, 60},
                                     {115, 0, false, 60}}));
}

// The window manager may change the active window without announcing it:
// while the editor runs the workspace looks again every 0.75 s, and with
// nothing followed running nothing polls.
TEST_F(EditorBridgeTest, WhileTheEditorRunsAnUnannouncedFrontChangeIsFoundByThePoll) {
    bridge().start();
    // With nothing followed running, five seconds pass without a single recheck.
    platform.clock.advance(5);
    EXPECT_FALSE(AppWindowProbe::isPolling());
    EXPECT_EQ(platform.workspace.rechecks, 0);

    platform.workspace.launch(kKdenlive);
    EXPECT_TRUE(AppWindowProbe::isPolling());
    platform.workspace.activateUnannounced(kKdenlive);
    // The poll falls at 0.75 s after the launch: at 0.7 s the change is still unseen, at 0.8 s it
    // has been found.
    platform.clock.advance(0.7);
    EXPECT_FALSE(bridge().frontmost());
    platform.clock.advance(0.1);
    EXPECT_TRUE(bridge().frontmost());
    // Starting with no editor in front raised no signal, so this one comes from the poll.
    EXPECT_EQ(frontSignals, 1);

    platform.workspace.terminate(kKdenlive);
    EXPECT_FALSE(AppWindowProbe::isPolling());
    // At 0.75 s apart, five seconds would hold six rechecks if ending the editor had left the
    // timer going.
    const int rechecks = platform.workspace.rechecks;
    platform.clock.advance(5);
    EXPECT_EQ(platform.workspace.rechecks, rechecks);
}

}  // namespace

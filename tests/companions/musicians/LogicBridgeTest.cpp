/*
 * Exercises the bridge between the companion's buttons and the music program in use. The fake
 * workspace says which program is running or in front, and from that the bridge chooses a kind, a
 * work timer, a set of actions and a way to send them: typed keys or, for Ardour with the link on,
 * OSC datagrams. Tempo and key go through a WorkstationControls object that the tests replace.
 * Strokes are collected by the fake key sender, and waits run on the fake clock, so a test
 * performs a command, waits for the strokes and then looks.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTest>
#include <QUdpSocket>

#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "companions/musicians/ArdourOsc.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/musicians/TempoWriter.h"
#include "companions/musicians/WorkstationControls.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"

namespace {

using Event = FakeKeySender::Event;
using DAW = LogicBridge::DAW;
using namespace Modifier;

// The number is the process id. Key events carry it, so 50 in an expected event means Ardour and
// 60 means LMMS.
const RunningApplication kArdour{"Ardour", "ardour", 50, "Ardour", "ardour"};
const RunningApplication kLmms{"LMMS", "lmms", 60, "lmms", "lmms"};
const RunningApplication kFlUnderWine{"FL64.exe", "", 70, "fl64.exe", "fl64.exe"};
const RunningApplication kOther{"Terminal", "xterm", 80, "XTerm", "xterm"};

QStringList ids(const QList<CompanionAction>& actions) {
    QStringList list;
    for (const CompanionAction& action : actions) list << action.id;
    return list;
}

// A new FakePlatform is made for every test, but the bridge is the one shared instance. A test
// therefore puts its own programs, settings and controls in place before it checks anything.
class LogicBridgeTest : public testing::Test {
protected:
    LogicBridge& bridge() { return LogicBridge::shared(); }
    FakePlatform platform;
};

// Ardour belongs to the kind called Logic and LMMS to the kind called Fl, so the names of the enum
// and the timers stand for a kind of workstation, not for one program.
TEST_F(LogicBridgeTest, TheWorkstationInFrontDecidesTheKindAndItsWorkTimer) {
    // LMMS only runs in the background here, which must not win over Ardour in front.
    platform.workspace.launch(kLmms);
    // The title is in place before the activation so the bridge finds it then. The leading star
    // and the program's name are cut: "*Film score - Ardour" gives "Film score".
    platform.workspace.frontTitle = "*Film score - Ardour";
    platform.workspace.activate(kArdour);
    bridge().start();
    EXPECT_TRUE(bridge().running());
    EXPECT_TRUE(bridge().frontmost());
    EXPECT_EQ(bridge().daw(), DAW::Logic);
    EXPECT_TRUE(bridge().logicTimer().active());
    EXPECT_EQ(bridge().logicTimer().currentProject(), "Film score");
    EXPECT_FALSE(bridge().flTimer().active());
    // A dialog of it names no project: the last one stays.
    platform.workspace.frontTitle = "Eksport sesji - Ardour";
    platform.workspace.frontDialog = true;
    EXPECT_EQ(bridge().logicProjectName(), "Film score");
    platform.workspace.frontDialog = false;

    // Here the file extension goes as well as the program and its version, leaving "groove".
    platform.workspace.frontTitle = "groove.mmpz - LMMS 1.2.2";
    platform.workspace.activate(kLmms);
    EXPECT_EQ(bridge().daw(), DAW::Fl);
    EXPECT_FALSE(bridge().logicTimer().active());
    EXPECT_TRUE(bridge().flTimer().active());
    EXPECT_EQ(bridge().flTimer().currentProject(), "groove");
    // Compares addresses: workTimer() hands out the very timer of the kind in use, not a copy.
    EXPECT_EQ(&bridge().workTimer(), &bridge().flTimer());

    // Neither in front: the kind stays while it runs, and follows the one left.
    platform.workspace.activate(kOther);
    // frontDaw() is empty as soon as another program is in front, and the timer stops with it,
    // while daw() keeps the last kind so the buttons do not change.
    EXPECT_EQ(bridge().frontDaw(), std::nullopt);
    EXPECT_FALSE(bridge().flTimer().active());
    EXPECT_EQ(bridge().daw(), DAW::Fl);
    // Ardour is the workstation still running, so the kind moves to it without an activation.
    platform.workspace.terminate(kLmms);
    EXPECT_EQ(bridge().daw(), DAW::Logic);
    // The last names read stand once the window says nothing.
    EXPECT_EQ(bridge().flProjectName(), "groove");
    EXPECT_EQ(bridge().logicProjectName(), "Film score");
}

TEST_F(LogicBridgeTest, FlStudioUnderWineIsThePatternWorkstation) {
    // The extension is recognised in capitals too, so the project is "Song".
    platform.workspace.frontTitle = "Song.FLP - FL Studio 2024";
    platform.workspace.activate(kFlUnderWine);
    bridge().start();
    EXPECT_EQ(bridge().daw(), DAW::Fl);
    EXPECT_EQ(bridge().flProjectName(), "Song");
    // Its own keys, as the table has them.
    const auto tapper = bridge().resolveActions({"fl.tapper"}).front();
    EXPECT_EQ(std::tuple(tapper.key, tapper.flags), std::tuple(quint16(96), command | 0x800000));
}

TEST_F(LogicBridgeTest, CompactBarsFollowTheKindInUse) {
    // No workstation has been activated, and the bridge offers the lp actions, the kind it falls
    // back to.
    bridge().start();
    EXPECT_EQ(ids(bridge().earLeftActions()),
              QStringList({"lp.play", "lp.record", "lp.cycle", "lp.click"}));
    EXPECT_EQ(ids(bridge().earRightActions()), QStringList({"lp.split", "lp.undo"}));
    EXPECT_EQ(ids(bridge().miniActions()),
              QStringList({"lp.play", "lp.record", "lp.cycle", "lp.split", "lp.undo"}));
    EXPECT_EQ(bridge().pageTitles().at(1), "Edycja");

    platform.workspace.activate(kLmms);
    EXPECT_EQ(ids(bridge().earLeftActions()),
              QStringList({"fl.play", "fl.record", "fl.click", "fl.pianoroll"}));
    EXPECT_EQ(ids(bridge().earRightActions()), QStringList({"fl.mixer", "fl.undo"}));
    EXPECT_EQ(ids(bridge().miniActions()),
              QStringList({"fl.play", "fl.record", "fl.click", "fl.mixer", "fl.undo"}));
    EXPECT_EQ(bridge().pageTitles().at(1), "Wzorce");
    // Actions come back in the order asked for, and an id the bridge does not know is dropped
    // without leaving a gap.
    EXPECT_EQ(ids(bridge().resolveActions({"fl.undo", "nope", "fl.play"})),
              QStringList({"fl.undo", "fl.play"}));
    for (const auto& page : bridge().pages()) EXPECT_EQ(page.size(), 8);
}

TEST_F(LogicBridgeTest, CommandsTypeTheWorkstationsOwnShortcuts) {
    platform.workspace.activate(kArdour);
    bridge().start();
    bridge().perform("lp.record");  // Ardour: Shift+R
    // Strokes may still be on their way when perform() returns; reading the events without this
    // wait could find a part of them.
    KeyStrokes::shared().waitForStrokes();
    // An event holds key, flags, down or up, and process id. Shift goes down first and comes up
    // last, and the flags are already back to 0 on its release.
    EXPECT_EQ(platform.keys.events, QList<Event>({{56, shift, true, 50},
                                                  {15, shift, true, 50},
                                                  {15, shift, false, 50},
                                                  {56, 0, false, 50}}));
    // Emptied so the next check sees only what the next command types.
    platform.keys.events.clear();
    // A command Ardour has no key for is never typed.
    bridge().perform("lp.tempotrack");
    KeyStrokes::shared().waitForStrokes();
    EXPECT_TRUE(platform.keys.events.isEmpty());
    // The user learns from the notice why nothing happened, and it names the program that lacks
    // the key.
    EXPECT_TRUE(bridge().keyNotice().contains("Ardour"));

    platform.workspace.activate(kLmms);
    bridge().perform("fl.pianoroll");  // LMMS: F7
    KeyStrokes::shared().waitForStrokes();
    // A key without modifiers is just a press and a release, now sent to LMMS.
    EXPECT_EQ(platform.keys.events, QList<Event>({{98, 0, true, 60}, {98, 0, false, 60}}));
}

// Each workstation's pad against the program's own default bindings: a key
// that does something else there is worse than no key.
TEST_F(LogicBridgeTest, PadKeysAreTheWorkstationsDefaultBindings) {
    struct Case {
        RunningApplication app;
        const char* id;
        std::optional<std::pair<quint16, quint64>> key;  // none: dimmed, never typed
    };
    // The pairs are a key code and its modifiers, with option standing for Alt.
    const Case cases[] = {
        {kArdour, "lp.bounce", {{14, option}}},   // Alt+E: the export dialog
        {kArdour, "lp.editor", std::nullopt},     // no key only shows the editor
        {kArdour, "lp.click", {{50, 0}}},         // grave: the metronome
        {kArdour, "lp.rewind", {{123, shift}}},   // Shift+Left
        {kArdour, "lp.forward", {{124, shift}}},  // Shift+Right
        {kArdour, "lp.solo", {{1, option}}},      // Alt+S: solo the selected tracks
        {kArdour, "lp.loopsel", {{30, 0}}},       // ]: loop from the edit range
        {kArdour, "lp.mute", std::nullopt},
    };
    bridge().start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Actions are resolved for the workstation in front, so it has to be activated before
        // resolveActions().
        platform.workspace.activate(c.app);
        const QList<CompanionAction> actions = bridge().resolveActions({c.id});
        ASSERT_EQ(actions.size(), 1);
        // An action without a key is still returned, only marked unavailable, so the pad keeps its
        // place for it.
        EXPECT_EQ(actions.front().available, c.key.has_value());
        if (c.key) {
            EXPECT_EQ(std::pair(actions.front().key, actions.front().flags), *c.key);
        }
    }
}

TEST_F(LogicBridgeTest, CommandsGoToTheKindInUseEvenBehindAnotherWorkstation) {
    // Ardour runs as well, so the command has two workstations it could go to; LMMS is right
    // because it was in front last.
    platform.workspace.launch(kArdour);
    platform.workspace.activate(kLmms);
    bridge().start();
    platform.workspace.activate(kOther);
    bridge().perform("fl.play");
    // The workstation is brought to the front first, and the keys wait for that.
    EXPECT_EQ(platform.workspace.activatedPids.last(), kLmms.pid);
    KeyStrokes::shared().waitForStrokes();
    // Nothing is typed yet, even after waiting for the strokes: they are held back on the platform
    // clock until the 0.3 seconds below have passed.
    EXPECT_TRUE(platform.keys.events.isEmpty());
    platform.clock.advance(0.3);
    KeyStrokes::shared().waitForStrokes();
    ASSERT_EQ(platform.keys.events.size(), 2);
    EXPECT_EQ(platform.keys.events.front().pid, kLmms.pid);
}

// A loopback UDP peer standing in for Ardour's OSC surface.
class OscPeer {
public:
    // The port is a fixed one, so binding fails while another program holds it. The result is kept
    // for the test to skip on.
    OscPeer() { bound = socket.bind(QHostAddress::LocalHost, ArdourOsc::kDefaultPort); }
    // Takes everything that has arrived so far and leaves the queue empty, so a second call
    // returns only newer datagrams.
    QList<QByteArray> received() {
        QList<QByteArray> datagrams;
        while (socket.hasPendingDatagrams()) {
            // The buffer gets the exact size of the waiting datagram, as a read into a smaller one
            // would lose the rest.
            QByteArray datagram(int(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(datagram.data(), datagram.size());
            datagrams << datagram;
        }
        return datagrams;
    }
    QUdpSocket socket;
    bool bound = false;
};

TEST_F(LogicBridgeTest, WithTheOscLinkOnArdoursTransportGoesOverOsc) {
    OscPeer peer;
    if (!peer.bound) GTEST_SKIP() << "Ardour's OSC port is taken on this machine";
    platform.workspace.activate(kArdour);
    bridge().start();

    bridge().perform("lp.play");  // the link is off: the key
    KeyStrokes::shared().waitForStrokes();
    EXPECT_EQ(platform.keys.events.size(), 2);
    // Gives a stray datagram 100 ms to show up before the link is switched on.
    EXPECT_FALSE(peer.socket.waitForReadyRead(100));

    Settings::musiciansArdourOsc.set(true);
    platform.keys.events.clear();
    for (const char* id : {"lp.play", "lp.home", "lp.save", "lp.click"}) bridge().perform(id);
    QList<QByteArray> datagrams;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Datagrams may come in over several turns and received() empties the socket, so they
            // are gathered here rather than counted per call.
            datagrams << peer.received();
            return datagrams.size() >= 4;
        },
        5000));
    EXPECT_EQ(datagrams,
              QList<QByteArray>(
                  {ArdourOsc::message("/toggle_roll"), ArdourOsc::message("/goto_start"),
                   ArdourOsc::message("/save_state"), ArdourOsc::message("/toggle_click")}));
    // A command goes one way only: what was sent over OSC must not be typed too, or play would
    // toggle twice.
    KeyStrokes::shared().waitForStrokes();
    EXPECT_TRUE(platform.keys.events.isEmpty());

    // What OSC does not carry is still typed; LMMS never gets OSC.
    bridge().perform("lp.split");
    KeyStrokes::shared().waitForStrokes();
    EXPECT_EQ(platform.keys.events.size(), 2);
    platform.workspace.activate(kLmms);
    bridge().perform("fl.play");
    KeyStrokes::shared().waitForStrokes();
    // The events were not cleared in between: two from lp.split and two from fl.play.
    EXPECT_EQ(platform.keys.events.size(), 4);
    EXPECT_TRUE(peer.received().isEmpty());
}

// A tempo field that steps by 10 on its own increments.
class FakeControls : public WorkstationControls {
public:
    // Replies inside the call, so a test using this class needs no wait for the reading itself.
    void readTempo(QObject*, TempoReply done) override {
        ++reads;
        if (unreadable) return done(std::nullopt);
        // As text the number has a decimal comma, 120.5 becoming "120,5", which the bridge has to
        // parse.
        done(asText ? QVariant(QString::number(value).replace('.', ',')) : QVariant(value));
    }
    void incrementTempo() override { step("+", 10); }
    void decrementTempo() override { step("-", -10); }
    void writeTempo(double bpm, QObject*, std::function<void()> done) override {
        // A direct write is logged with its value and a step with its sign alone, so the log shows
        // the route taken and not just the result.
        log << "=" + QString::number(bpm);
        value = bpm;
        done();
    }
    std::optional<QVariant> keySignature() override { return key; }

    void step(const QString& mark, double by) {
        log << mark;
        value += by;
    }

    double value = 100;
    bool asText = false;
    bool unreadable = false;
    int reads = 0;
    QStringList log;
    std::optional<QVariant> key;
};

TEST_F(LogicBridgeTest, TempoWritesStepFromAfarAndWriteTheLastStretch) {
    auto controls = std::make_shared<FakeControls>();
    bridge().setControls(controls);
    struct Case {
        double requested;
        double from;
        double shown;
        QStringList log;
    };
    // A gap of 10 is stepped and one of 9 is written directly. Requests are held to 5 and 990:
    // 1200 from 975 steps to 985 and then writes 990. 119.5 ends on 120 after two steps and still
    // counts as reached, and a field already at the tempo is left untouched.
    const Case cases[] = {
        {119.5, 100, 120, {"+", "+"}}, {2, 20, 5, {"-", "=5"}}, {1200, 975, 990, {"+", "=990"}},
        {109, 100, 109, {"=109"}},     {110, 100, 110, {"+"}},  {90, 100, 90, {"-"}},
        {100, 100, 100, {}},
    };
    for (const Case& c : cases) {
        controls->value = c.from;
        controls->log.clear();
        std::optional<bool> reached;
        bridge().setTempo(c.requested, [&](bool ok) { reached = ok; });
        // Each advance gives the writer time for one more pass. The limit ends the loop if the
        // write never answers, and the ASSERT below reports it.
        for (int pass = 0; pass < TempoWriter::kPasses && !reached; ++pass)
            platform.clock.advance(TempoWriter::kPause);
        ASSERT_TRUE(reached.has_value()) << c.requested;
        EXPECT_TRUE(*reached) << c.requested;
        EXPECT_EQ(controls->value, c.shown) << c.requested;
        EXPECT_EQ(controls->log, c.log) << c.requested;
    }
}

TEST_F(LogicBridgeTest, ANewTempoWriteEndsTheOneBefore) {
    auto controls = std::make_shared<FakeControls>();
    bridge().setControls(controls);
    controls->value = 5;
    std::optional<bool> first;
    std::optional<bool> second;
    bridge().setTempo(900, [&](bool ok) { first = ok; });
    bridge().setTempo(8, [&](bool ok) { second = ok; });
    for (int pass = 0; pass < TempoWriter::kPasses && !second; ++pass)
        platform.clock.advance(TempoWriter::kPause);
    // The first write has to answer as well; its caller is told false rather than left waiting.
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(*first);
    EXPECT_TRUE(*second);
    // Had the first write gone on, it would have pulled the field up towards 900.
    EXPECT_EQ(controls->value, 8);
}

TEST_F(LogicBridgeTest, WithoutFieldsTempoAndKeyAreUnavailable) {
    platform.workspace.activate(kArdour);
    bridge().start();
    // Ardour is in front, but its link is off and no controls are set.
    EXPECT_FALSE(bridge().fieldsAvailable());
    std::optional<std::optional<double>> fetched;
    bridge().fetchTempo(&bridge(), [&](std::optional<double> bpm) { fetched = bpm; });
    ASSERT_TRUE(fetched) << "answered at once";
    EXPECT_EQ(*fetched, std::nullopt);
    EXPECT_FALSE(bridge().readKey());
    std::optional<bool> reached;
    bridge().setTempo(120, [&](bool ok) { reached = ok; });
    // An empty optional does not equal false, so this also proves that the callback has run.
    EXPECT_EQ(reached, false) << "answered at once";

    auto controls = std::make_shared<FakeControls>();
    controls->asText = true;
    controls->value = 120.5;
    controls->key = QVariant(QString("G♭ minor"));
    bridge().setControls(controls);
    EXPECT_TRUE(bridge().fieldsAvailable());
    bridge().fetchTempo(&bridge(), [&](std::optional<double> bpm) { fetched = bpm; });
    EXPECT_EQ(fetched, std::optional<std::optional<double>>(120.5));
    // G♭ is the pitch class 6, counted in semitones from C, and true stands for minor.
    EXPECT_EQ(bridge().readKey(), (LogicBridge::Key{6, true}));
    controls->key = QVariant(7);
    EXPECT_FALSE(bridge().readKey()) << "only a text names a key";

    // The controls are still set at this point; the kind in use alone takes the fields away.
    platform.workspace.activate(kLmms);
    EXPECT_FALSE(bridge().fieldsAvailable()) << "the pattern workstation has none";
}

}  // namespace

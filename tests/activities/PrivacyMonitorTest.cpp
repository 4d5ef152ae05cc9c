/*
 * Runs the shared privacy monitor against fake platform back ends and checks what it reports about
 * microphone and camera use. A test sets up the fakes, calls start(), then changes a fake and
 * waits with nextPoll() before it looks at the monitor again. The wait matters because a change is
 * read from the event loop, not inside the call that makes it. Settings and mute toggles go
 * through the same fakes, so the tests can also see what the monitor wrote back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "activities/PrivacyMonitor.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

class PrivacyMonitorTest : public ::testing::Test {
protected:
    // Starts monitoring and waits for the first readings.
    void start() {
        // QSignalSpy::wait() counts only signals that arrive while it waits, so the first reading
        // has to come from the event loop after start() has returned.
        QSignalSpy polled(&monitor(), &PrivacyMonitor::polled);
        monitor().start();
        ASSERT_TRUE(polled.wait(5000));
    }
    // Waits for the reading of a change the back ends announced.
    void nextPoll() {
        // Call this directly after the change. If events were processed in between, the reading
        // could be over already and the wait would run into its five seconds.
        QSignalSpy polled(&monitor(), &PrivacyMonitor::polled);
        ASSERT_TRUE(polled.wait(5000));
    }
    // Announces a change that changes nothing and waits for its reading:
    // anything queued before it (a toggle) is done by then.
    void settle() {
        emit platform.audioInput.changed();
        nextPoll();
    }
    PrivacyMonitor& monitor() { return PrivacyMonitor::shared(); }
    QStringList ids() const {
        QStringList out;
        // Keeps the monitor's order, so the comparisons in the tests check the order as well as
        // the members.
        for (const auto& app : PrivacyMonitor::shared().micApps()) out << app.id;
        return out;
    }
    // The ancestors come last here, unlike in RecordingProcess, so that most tests can leave them
    // out; the owner must then be found by pid or id.
    static RecordingProcess recording(qint64 pid, const QString& id, QList<qint64> ancestors = {}) {
        return {pid, ancestors, id};
    }

    // Built before the test body runs, so the fakes are in place when the body first reaches the
    // monitor.
    FakePlatform platform;
    // The test program's own pid, which stands for the application itself in the microphone and
    // camera readings.
    const qint64 self = QCoreApplication::applicationPid();
};

TEST_F(PrivacyMonitorTest, ListsEachRecordingApplicationOnceAndNeverItself) {
    platform.applications.install({"org.example.Chat", "Chat", "/icons/chat.png"});
    // Four processes give two entries: the own pid is dropped, and 500 and 501 share an id and
    // become one.
    platform.audioInput.setRecording(
        {recording(self, "brimlet"), recording(500, "org.example.Chat"),
         recording(501, "org.example.Chat"), recording(502, "recorder")});
    start();
    EXPECT_EQ(ids(), (QStringList{"org.example.Chat", "recorder"}));
    const auto apps = monitor().micApps();
    EXPECT_EQ(apps[0].name, "Chat");
    EXPECT_EQ(apps[0].icon, "/icons/chat.png");
    // Not installed: named after the last piece, without an icon.
    EXPECT_EQ(apps[1].name, "recorder");
    EXPECT_TRUE(apps[1].icon.isEmpty());
    EXPECT_TRUE(monitor().shouldShowIndicator());
}

TEST_F(PrivacyMonitorTest, ResolvesAuxiliaryProcessesToTheirOwner) {
    platform.applications.install({"org.example.Browser", "Browser", {}});
    platform.applications.install({"org.example.Browser.Tool", "Tool", {}});
    // This one and WebContent are installed as well, so the cases show that such an auxiliary
    // process goes to its owner even where an application with its exact id exists.
    platform.applications.install({"org.example.Browser.Helper", "Helper", {}});
    platform.applications.install({"org.example.Browser.WebContent", "Content", {}});
    struct Case {
        QString id;
        QString listedAs;
    };
    // The first id loses two pieces, GPU and Renderer, before an installed application matches.
    // The last has no installed owner at all and keeps its own id.
    const Case cases[] = {
        {"org.example.Browser.Renderer.GPU", "org.example.Browser"},  // not installed itself
        {"org.example.Browser.Tool", "org.example.Browser.Tool"},     // installed, no marker
        {"org.example.Browser.Helper", "org.example.Browser"},
        {"org.example.Browser.WebContent", "org.example.Browser"},
        {"net.other.app", "net.other.app"},
    };
    // Uses up the first reading while nothing records, so that each nextPoll() below waits for the
    // reading of its own case.
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        // The pid stays 600 while the id changes, so an owner remembered by pid would show up as a
        // wrong entry in the next case.
        platform.audioInput.setRecording({recording(600, c.id)});
        nextPoll();
        EXPECT_EQ(ids(), QStringList{c.listedAs});
    }
}

TEST_F(PrivacyMonitorTest, FindsTheOwnerByProcessTree) {
    platform.workspace.launch({"Terminal", "org.example.Terminal", 700});
    platform.workspace.launch({"Editor", "org.example.Editor", 800});
    // A program run from the terminal, and the editor's own audio process.
    platform.audioInput.setRecording(
        {recording(701, "arecord", {700, 1}), recording(800, "ignored")});
    start();
    // Process 701 has 700 among its ancestors and is listed as the terminal. Process 800 is the
    // editor itself, so the running application decides and the id "ignored" is not used.
    EXPECT_EQ(ids(), (QStringList{"org.example.Terminal", "org.example.Editor"}));
}

TEST_F(PrivacyMonitorTest, SkipsSystemSpeechDaemonsButListsTheirApplications) {
    platform.workspace.launch({"Voice Memos", "com.apple.VoiceMemos", 900});
    platform.audioInput.setRecording({recording(901, "com.apple.dictation"),
                                      recording(902, "com.apple.VoiceMemos"),
                                      recording(903, "com.apple.siri")});
    // A running application with the daemon's id does not bring the daemon into the list.
    platform.workspace.launch({"Siri", "com.apple.siri", 904});
    start();
    EXPECT_EQ(ids(), QStringList{"com.apple.VoiceMemos"});
}

TEST_F(PrivacyMonitorTest, CameraCountsOtherApplicationsOnly) {
    // Made before start() so that a change published by the first reading would be counted too.
    QSignalSpy changed(&monitor(), &PrivacyMonitor::cameraOnChanged);
    platform.cameras.setUsers({self});
    start();
    EXPECT_FALSE(monitor().cameraOn());
    EXPECT_FALSE(monitor().shouldShowIndicator());
    // Our mirror and a video call at once: the call shows.
    platform.cameras.setUsers({self, 4242});
    nextPoll();
    EXPECT_TRUE(monitor().cameraOn());
    EXPECT_TRUE(monitor().shouldShowIndicator());
    // The same users in another order: the own pid is left out wherever it stands, and the camera
    // stays on.
    platform.cameras.setUsers({4242, self});
    nextPoll();
    EXPECT_EQ(changed.count(), 1);  // published on change only
}

TEST_F(PrivacyMonitorTest, PublishesTheApplicationListOnlyWhenItChanges) {
    QSignalSpy changed(&monitor(), &PrivacyMonitor::micAppsChanged);
    platform.audioInput.setRecording({recording(10, "a")});
    start();
    // Another pid but the same application, so the list is equal to the last one. The count stays
    // at 1 until the list becomes empty.
    platform.audioInput.setRecording({recording(11, "a")});
    nextPoll();
    EXPECT_EQ(changed.count(), 1);
    platform.audioInput.setRecording({});
    nextPoll();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(monitor().micApps().isEmpty());
}

TEST_F(PrivacyMonitorTest, ReadsOnlyWhenABackEndAnnouncesAChange) {
    start();
    // With no timer running, a reading can only come from an announcement by a back end.
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    QSignalSpy polled(&monitor(), &PrivacyMonitor::polled);
    platform.clock.advance(60);
    // Delivers anything the advance may have queued; without it a count of zero would prove
    // little.
    QCoreApplication::processEvents();
    EXPECT_EQ(polled.count(), 0);
    // A burst of changes while one reading runs costs one more reading,
    // which sees the last of them.
    platform.audioInput.setRecording({recording(10, "a")});
    platform.audioInput.setRecording({recording(10, "a"), recording(11, "b")});
    platform.cameras.setUsers({4242});
    // Waits for the camera and not for a signal: it was set last, so once it shows, the whole
    // burst has been read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor().cameraOn(); }, 20000));
    EXPECT_EQ(ids(), (QStringList{"a", "b"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(polled.count(), 2);
}

TEST_F(PrivacyMonitorTest, IndicatorSwitchTurnsOffOnlyOnAStoredFalse) {
    platform.audioInput.setRecording({recording(10, "a")});
    start();
    // A string is not a stored false, so the indicator stays on.
    platform.defaults.setValue("privacy.indicator", "no");
    EXPECT_TRUE(monitor().shouldShowIndicator());
    // No reading is awaited here: the switch takes effect the next time the indicator is asked
    // for.
    platform.defaults.setValue("privacy.indicator", false);
    EXPECT_FALSE(monitor().shouldShowIndicator());
}

TEST_F(PrivacyMonitorTest, MutedInputKeepsTheIndicatorAndTogglesByMuteSwitch) {
    platform.audioInput.setInput(InputDeviceState{true, true, false, true, 0.6f});
    platform.audioInput.setRecording({recording(10, "a")});
    start();
    EXPECT_FALSE(monitor().micMuted());
    monitor().toggleMicMute();
    nextPoll();
    EXPECT_TRUE(monitor().micMuted());
    EXPECT_TRUE(platform.audioInput.input()->muted);
    // Muting does not end the recording, and the recording is what keeps the indicator up.
    EXPECT_TRUE(monitor().shouldShowIndicator());
    monitor().toggleMicMute();
    nextPoll();
    EXPECT_FALSE(monitor().micMuted());
}

TEST_F(PrivacyMonitorTest, TogglesByVolumeAndRestoresIt) {
    struct Case {
        float volume;
        float restored;
    };
    start();
    // A volume of 0.4 is saved and comes back. 0.001 is too close to silence to restore, so 0.75
    // is set, and not the 0.4 left from the first case.
    for (const Case& c : {Case{0.4f, 0.4f}, Case{0.001f, 0.75f}}) {
        platform.audioInput.setInput(InputDeviceState{false, false, false, true, c.volume});
        // The monitor has to read the new volume first, since the toggle acts on the input as last
        // read.
        nextPoll();
        monitor().toggleMicMute();
        nextPoll();
        EXPECT_TRUE(monitor().micMuted());
        EXPECT_FLOAT_EQ(platform.audioInput.input()->volume, 0.0f);
        monitor().toggleMicMute();
        nextPoll();
        EXPECT_FALSE(monitor().micMuted());
        EXPECT_FLOAT_EQ(platform.audioInput.input()->volume, c.restored);
    }
}

TEST_F(PrivacyMonitorTest, UnmutingWithoutASavedVolumeSetsThreeQuarters) {
    // Volume zero counts as muted even though the monitor did not set it, and so there is no
    // earlier volume to return to.
    platform.audioInput.setInput(InputDeviceState{false, false, false, true, 0.0f});
    start();
    EXPECT_TRUE(monitor().micMuted());
    monitor().toggleMicMute();
    nextPoll();
    EXPECT_FLOAT_EQ(platform.audioInput.input()->volume, 0.75f);
}

TEST_F(PrivacyMonitorTest, InputWithoutMuteOrVolumeIsLeftAlone) {
    platform.audioInput.setInput(InputDeviceState{true, false, false, false, 1.0f});
    start();
    QSignalSpy changed(&monitor(), &PrivacyMonitor::micMutedChanged);
    monitor().toggleMicMute();
    // The toggle changes nothing and so announces nothing; nextPoll() alone would time out. The
    // extra announcement makes sure the zero count is not just taken too early.
    settle();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(platform.audioInput.input()->muted);
}

TEST_F(PrivacyMonitorTest, DeveloperListReplacesMonitoringInDebugBuildsOnly) {
    platform.applications.install({"org.example.Chat", "Chat", "/icons/chat.png"});
    // The empty entry is skipped, "camera" turns the camera on instead of being listed, and the
    // entry that is not installed is named after its last piece. The value has to be set before
    // monitoring starts.
    platform.defaults.setValue("debugPrivacy", "org.example.Chat,,camera,x.y.Recorder");
    platform.audioInput.setRecording({recording(10, "real")});
#ifndef NDEBUG
    // Called directly, without the fixture's wait: the developer list is in place as soon as
    // start() returns.
    monitor().start();
    EXPECT_EQ(ids(), (QStringList{"org.example.Chat", "x.y.Recorder"}));
    EXPECT_EQ(monitor().micApps()[0].name, "Chat");
    EXPECT_EQ(monitor().micApps()[1].name, "Recorder");
    EXPECT_TRUE(monitor().cameraOn());
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
#else
    start();
    EXPECT_EQ(ids(), QStringList{"real"});
    EXPECT_FALSE(monitor().cameraOn());
#endif
}

}  // namespace

/*
 * Runs the shared privacy monitor on the real microphone and camera back ends and checks that it
 * notices use starting and stopping. Setup puts both back ends in place and then starts the
 * monitor. Recording goes through a test sound server; camera use combines a device file the test
 * really opens with a made-up process folder that names the user.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QTest>

#include "activities/PrivacyMonitor.h"
#include "fakes/FakePlatform.h"
#include "platform/Platform.h"
#include "platform/linux/ProcCameraUsage.h"
#include "platform/linux/PulseAudioInput.h"
#include "support/FixtureTree.h"
#include "support/PulseAudioServer.h"

namespace {

// The monitor on the real sound server and a camera fixture watched by
// inotify: what it shows follows recorders and cameras without a poll (the
// test's clock never moves).
class PrivacyMonitorBackEndsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        // The camera node is there before the back end is built on its folder.
        writeFixtureFile(dev.filePath("video0"), {});
        Platform::install<AudioInput>(std::make_unique<PulseAudioInput>());
        Platform::install<CameraUsage>(
            std::make_unique<ProcCameraUsage>(proc.root.path(), dev.path()));
        monitor().start();
    }
    static PrivacyMonitor& monitor() { return PrivacyMonitor::shared(); }

    PulseAudioServer server;  // first: the monitor's connection ends before it
    FakePlatform platform;
    ProcFixture proc;
    QTemporaryDir dev;
};

TEST_F(PrivacyMonitorBackEndsTest, ARecorderShowsTheIndicatorUntilItEnds) {
    // With no timer pending and the clock standing still, the changes seen below can't come from
    // polling.
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    const qint64 recorder = server.startRecorder("mic");
    ASSERT_GT(recorder, 0);
    // Waiting runs the event loop, so news from the back ends can reach the monitor meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([] { return monitor().shouldShowIndicator(); }, 10000));
    ASSERT_EQ(monitor().micApps().size(), 1);
    // The app is known by its program, pacat, not by the name "mic" given to the recorder.
    EXPECT_EQ(monitor().micApps()[0].id, "pacat");

    ::kill(pid_t(recorder), SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([] { return !monitor().shouldShowIndicator(); }, 10000));
    EXPECT_TRUE(monitor().micApps().isEmpty());
}

TEST_F(PrivacyMonitorBackEndsTest, ACameraOpenedByAnotherProcessShowsTheIndicator) {
    // Written before the file is opened: opening is what sets off the look at the processes, and
    // 4242 must be found by then. For the same reason its folder is removed before the close
    // below.
    proc.process(4242, 1, "call", {"/dev/video0"});
    QFile camera(dev.filePath("video0"));
    ASSERT_TRUE(camera.open(QIODevice::ReadOnly));
    ASSERT_TRUE(QTest::qWaitFor([] { return monitor().cameraOn(); }, 10000));
    EXPECT_TRUE(monitor().shouldShowIndicator());

    QDir(proc.root.filePath("4242")).removeRecursively();
    camera.close();
    ASSERT_TRUE(QTest::qWaitFor([] { return !monitor().cameraOn(); }, 10000));
}

}  // namespace

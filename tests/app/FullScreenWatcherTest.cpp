/*
 * Checks when the shared FullScreenWatcher asks the probe about the front application, and how the
 * answer becomes active() and a posted notification. A test sets the probe's answer first and then
 * causes the event that should lead to a check: an activation, a full-screen announcement, a
 * desktop change or a direct check(). Answers come back through a queue, so settle() has to run
 * before a result is read. Counting the probe's calls shows both that a check ran and that no
 * needless one did.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "companions/common/AppWindowProbe.h"
#include "companions/common/FullScreenWatcher.h"
#include "companions/editors/FinalCutBridge.h"
#include "fakes/FakePlatform.h"
#include "platform/NotificationCenter.h"

namespace {

using Answer = FullScreenProbe::Answer;

const RunningApplication kPlayer{"Player", "player", 101};
const RunningApplication kEditor{"Editor", "editor", 202};

// Lets a check that went to the queue come back to the main thread.
void settle() {
    // Waits in real time, not on the fake clock. After a timeout ASSERT_TRUE leaves only this
    // function, so the calling test runs on, already marked as failed.
    ASSERT_TRUE(QTest::qWaitFor([] { return !FullScreenWatcher::shared().isChecking(); }, 5000));
}

class FullScreenWatcherTest : public ::testing::Test {
protected:
    FakePlatform platform;
    FullScreenWatcher& watcher = FullScreenWatcher::shared();
    int frontChanged = 0;
    // Declared last and so destroyed first, before the counter that the observer writes to.
    QObject context;

    void SetUp() override {
        platform.notifications.addObserver("Brimlet.finalCutFrontChanged", &context,
                                           [this](const Notification&) { ++frontChanged; });
        // The watcher needs a front application for its first check. Waiting for that check here
        // lets each test begin with nothing in flight and no change counted.
        platform.workspace.activate(kEditor);
        watcher.start();
        settle();
    }
};

TEST_F(FullScreenWatcherTest, AFullScreenWindowBroughtToFrontIsReportedAtOnce) {
    platform.fullScreen.setAnswer(kPlayer.pid, Answer::FullScreen);
    platform.workspace.activate(kPlayer);
    settle();
    EXPECT_TRUE(watcher.active());
    EXPECT_EQ(frontChanged, 1);

    platform.workspace.activate(kEditor);
    settle();
    EXPECT_FALSE(watcher.active());
    EXPECT_EQ(frontChanged, 2);  // once per change, both ways
}

TEST_F(FullScreenWatcherTest, FullScreenInsideTheFrontApplicationIsSeenWhenAnnounced) {
    // The check in SetUp() has already asked about the editor, so the tests compare with a count
    // taken first.
    const int before = platform.fullScreen.askedAbout(kEditor.pid);
    platform.fullScreen.setAnswer(kEditor.pid, Answer::FullScreen);
    platform.clock.advance(10);  // nothing asks on a timer
    settle();
    EXPECT_EQ(platform.fullScreen.askedAbout(kEditor.pid), before);
    EXPECT_FALSE(watcher.active());

    // The answer was already full screen for ten seconds; only this announcement makes the watcher
    // ask.
    platform.workspace.setFrontFullScreen(true);
    settle();
    EXPECT_TRUE(watcher.active());
    EXPECT_EQ(frontChanged, 1);

    platform.fullScreen.setAnswer(kEditor.pid, Answer::Windowed);
    platform.workspace.setFrontFullScreen(false);
    settle();
    EXPECT_FALSE(watcher.active());
    EXPECT_EQ(frontChanged, 2);
}

TEST_F(FullScreenWatcherTest, DesktopChangeChecksFourTenthsOfASecondLater) {
    const int before = platform.fullScreen.askedAbout(kEditor.pid);
    platform.session.switchDesktop();
    platform.clock.advance(0.39);
    // Without settling, a check that came too early could still be in the queue and escape the
    // count.
    settle();
    EXPECT_EQ(platform.fullScreen.askedAbout(kEditor.pid), before);
    platform.clock.advance(0.01);
    settle();
    EXPECT_EQ(platform.fullScreen.askedAbout(kEditor.pid), before + 1);
}

// A check asked for while one is in flight may follow a change that one
// read too early: it runs once more after it, however often it was asked.
TEST_F(FullScreenWatcherTest, ChecksAskedForDuringOneInFlightRunOnceAfterIt) {
    const int before = platform.fullScreen.askedAbout(kEditor.pid);
    // The first call starts a check; the second and third find it in flight and share one repeat,
    // so three calls ask twice.
    watcher.check();
    watcher.check();
    watcher.check();
    settle();
    EXPECT_EQ(platform.fullScreen.askedAbout(kEditor.pid), before + 2);
    watcher.check();  // the flags are cleared even though the answer did not change
    settle();
    EXPECT_EQ(platform.fullScreen.askedAbout(kEditor.pid), before + 3);
}

TEST_F(FullScreenWatcherTest, ABusyApplicationIsLeftAloneForSixtySeconds) {
    platform.fullScreen.setAnswer(kPlayer.pid, Answer::Busy);
    platform.workspace.activate(kPlayer);
    settle();
    EXPECT_FALSE(watcher.active());
    EXPECT_TRUE(AppWindowProbe::isBusyCached(kPlayer.pid));
    // The busy mark is kept per process and must not spread to other applications.
    EXPECT_FALSE(AppWindowProbe::isBusyCached(kEditor.pid));

    // Going full screen meanwhile is announced but not asked about; the
    // watcher asks once the sixty seconds are over.
    platform.fullScreen.setAnswer(kPlayer.pid, Answer::FullScreen);
    platform.workspace.setFrontFullScreen(true);
    platform.clock.advance(59.9);
    settle();
    // The single question is the one from the activation; the announcement added none.
    EXPECT_EQ(platform.fullScreen.askedAbout(kPlayer.pid), 1);
    EXPECT_FALSE(watcher.active());
    // 59.9 + 0.1 reaches the sixty seconds. Nothing is announced at this point, so the second
    // question comes from the watcher's own timer.
    platform.clock.advance(0.1);
    settle();
    EXPECT_EQ(platform.fullScreen.askedAbout(kPlayer.pid), 2);
    EXPECT_TRUE(watcher.active());
}

// Uses no fixture, because its SetUp() would bring the editor to the front.
TEST(FullScreenWatcher, WithoutAFrontApplicationTheFlagStays) {
    FakePlatform platform;
    FullScreenWatcher::shared().start();
    settle();
    EXPECT_FALSE(FullScreenWatcher::shared().active());
}

TEST_F(FullScreenWatcherTest, AFullScreenFrontWindowHoldsNoCompanionPin) {
    FinalCutBridge::shared().setFrontmost(true);
    // Shows that the pin would be held in a window, so the later false can only come from the
    // full-screen answer.
    EXPECT_TRUE(FinalCutBridge::shared().shouldAutoPin());

    platform.fullScreen.setAnswer(kEditor.pid, Answer::FullScreen);
    platform.workspace.setFrontFullScreen(true);
    settle();
    EXPECT_FALSE(FinalCutBridge::shared().shouldAutoPin());
}

}  // namespace

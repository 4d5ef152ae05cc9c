/*
 * Tests the work and break timer on a fake clock: the stored work length, the text of the
 * remaining time, the change of phase at the end, and the activity offered while it runs. The
 * service and ActivityCenter are shared objects, and the fixture's fake platform supplies their
 * clock, defaults and sounds. A phase that ends plays a sound, offers a short announcement to
 * ActivityCenter and goes on to the other phase, so the tests read the results from all three
 * places.
 */
#include <gtest/gtest.h>

#include "activities/ActivityCenter.h"
#include "core/SystemColors.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "widgets/PomodoroService.h"

namespace {

using Phase = PomodoroService::Phase;

class PomodoroServiceTest : public ::testing::Test {
protected:
    PomodoroService& service() { return PomodoroService::shared(); }
    // Returns a reference to the centre's own value, so each call sees what is shown at that
    // moment.
    const std::optional<Activity>& shown() { return ActivityCenter::shared().current(); }

    FakePlatform platform;
};

TEST_F(PomodoroServiceTest, StartsStoppedInAFullWorkPhase) {
    EXPECT_EQ(service().phase(), Phase::Work);
    EXPECT_EQ(service().remaining(), 25 * 60);
    EXPECT_FALSE(service().running());
    EXPECT_EQ(service().activity(), std::nullopt);
}

TEST_F(PomodoroServiceTest, ReadsTheWorkLengthLeniently) {
    // A missing value, a text or a boolean counts as unset and gives 25. Numbers are raised to at
    // least 5, but there is no upper limit on reading: 120 stays 120.
    const struct {
        QVariant stored;
        int minutes;
    } cases[] = {{QVariant(), 25}, {"40", 25}, {true, 25}, {3, 5}, {7, 7}, {120, 120}};
    // An invalid QVariant in the table stands for a missing key, so the key is removed instead of
    // being written.
    for (const auto& c : cases) {
        if (c.stored.isValid())
            platform.defaults.setValue("pomodoro.work", c.stored);
        else
            platform.defaults.remove("pomodoro.work");
        EXPECT_EQ(service().workMinutes(), c.minutes) << c.stored.toString().toStdString();
    }
}

// Unlike reading, storing limits both ends: a stored 120 stepped up to 125 is kept as 90, and a 7
// stepped down to 2 becomes 5.
TEST_F(PomodoroServiceTest, StoresTheWorkLengthWithinFiveToNinety) {
    const struct {
        qint64 stored;
        int asked;
        qint64 kept;
    } cases[] = {{5, 0, 5}, {90, 95, 90}, {7, 2, 5}, {120, 125, 90}, {25, 30, 30}};
    for (const auto& c : cases) {
        platform.defaults.setValue("pomodoro.work", c.stored);
        service().setWorkMinutes(c.asked);
        EXPECT_EQ(platform.defaults.value("pomodoro.work").toLongLong(), c.kept) << c.asked;
    }
}

// Seconds round up, so 59.2 shows a full minute and 0:00 appears only when no time is left.
// Minutes are never turned into hours.
TEST_F(PomodoroServiceTest, RemainingTimeRoundsUpAndKeepsMinutesPastTheHour) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{59.2, "1:00"}, {0.4, "0:01"}, {0, "0:00"}, {5400, "90:00"}, {7200, "120:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(PomodoroService::remainingText(c.seconds), c.text) << c.seconds;
}

TEST_F(PomodoroServiceTest, RunningTimerOffersItsPhaseAsAnActivity) {
    service().start();
    platform.clock.advance(1);
    EXPECT_TRUE(service().running());
    EXPECT_EQ(service().remaining(), 1499);
    const auto activity = service().activity();
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->icon, "timer");
    EXPECT_EQ(activity->title, "Skupienie");
    EXPECT_EQ(activity->value, "24:59");
    EXPECT_EQ(activity->tint, SystemColors::red());
    EXPECT_TRUE(activity->isPlain());
    // Each call makes a new activity with its own id, so callers cannot use the id to tell whether
    // it is still the same timer.
    EXPECT_NE(service().activity()->id(), activity->id());
}

TEST_F(PomodoroServiceTest, EndOfWorkAnnouncesTheBreakAndCountsItDown) {
    service().setWorkMinutes(5);
    service().start();
    // Exactly the five minutes of work, so the end is handled within this step and the break still
    // has its full 300 s.
    platform.clock.advance(300);
    EXPECT_EQ(platform.systemSounds.played, QStringList{"Glass"});
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Czas na przerwę");
    EXPECT_EQ(shown()->icon, "cup.and.saucer.fill");
    EXPECT_EQ(shown()->value, "");
    EXPECT_EQ(shown()->tint, SystemColors::green());
    EXPECT_EQ(service().phase(), Phase::Rest);
    EXPECT_EQ(service().remaining(), 300);
    // The break starts by itself; nobody has to press start between work and rest.
    EXPECT_TRUE(service().running());

    // The announcement is gone after 5 s, while the break has been counting since it began: 300 −
    // 5 = 295, shown as 4:55.
    platform.clock.advance(5);
    EXPECT_EQ(shown(), std::nullopt);
    EXPECT_EQ(service().activity()->title, "Przerwa");
    EXPECT_EQ(service().activity()->value, "4:55");
    EXPECT_EQ(service().activity()->tint, SystemColors::green());
}

TEST_F(PomodoroServiceTest, EndOfRestCallsBackToAFullWorkPhase) {
    service().reset(Phase::Rest);
    service().start();
    platform.clock.advance(300);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Wracamy do pracy");
    EXPECT_EQ(shown()->icon, "timer");
    EXPECT_EQ(shown()->tint, SystemColors::red());
    EXPECT_EQ(service().phase(), Phase::Work);
    EXPECT_EQ(service().remaining(), 25 * 60);
}

TEST_F(PomodoroServiceTest, WakingLongAfterTheEndChangesPhaseOnceAndStartsAfresh) {
    service().start();
    // Moves the time three hours on in one jump, as after sleep, and the following advance lets
    // the timer notice. Several phases would fit into that time, but only one change and one sound
    // may result.
    platform.clock.setNow(platform.clock.now().addSecs(3 * 3600));
    platform.clock.advance(1);
    EXPECT_EQ(service().phase(), Phase::Rest);
    EXPECT_EQ(platform.systemSounds.played.size(), 1);
    platform.clock.advance(10);
    // The break is counted from the moment of waking and not from when work should have ended, so
    // 10 s later 290 are left.
    EXPECT_EQ(service().remaining(), 290);
}

TEST_F(PomodoroServiceTest, PauseKeepsTheTimeLeftForTheNextStart) {
    service().start();
    platform.clock.advance(10);
    service().pause();
    // The minute spent paused must not be taken off: 1500 − 10 stays 1490, and no timer is left
    // running meanwhile.
    platform.clock.advance(60);
    EXPECT_EQ(service().remaining(), 1490);
    EXPECT_EQ(service().activity(), std::nullopt);
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    service().start();
    platform.clock.advance(1);
    EXPECT_EQ(service().remaining(), 1489);
}

TEST_F(PomodoroServiceTest, ResetStopsAndRefillsThePhase) {
    service().start();
    platform.clock.advance(30);
    service().reset(Phase::Work);
    EXPECT_FALSE(service().running());
    EXPECT_EQ(service().remaining(), 25 * 60);
    service().reset(Phase::Rest);
    EXPECT_EQ(service().phase(), Phase::Rest);
    EXPECT_EQ(service().remaining(), 300);
}

TEST_F(PomodoroServiceTest, NewWorkLengthWaitsForTheNextWorkPhaseWhileRunning) {
    service().start();
    platform.clock.advance(100);
    service().setWorkMinutes(10);
    EXPECT_TRUE(service().running());
    platform.clock.advance(1);
    // The running phase keeps its old length: 1500 − 101 = 1399, where the new ten minutes would
    // have left 499.
    EXPECT_EQ(service().remaining(), 1399);
    // Runs out the rest of the work phase and the whole break after it, so the next work phase is
    // the first to use the new 600 s.
    platform.clock.advance(1399 + 300);
    EXPECT_EQ(service().phase(), Phase::Work);
    EXPECT_EQ(service().remaining(), 600);
}

// With the timer stopped there is nothing to protect, so a new length also leaves the waiting
// break and fills a work phase.
TEST_F(PomodoroServiceTest, NewWorkLengthWhileStoppedStartsAFreshWorkPhase) {
    service().reset(Phase::Rest);
    service().setWorkMinutes(40);
    EXPECT_EQ(service().phase(), Phase::Work);
    EXPECT_EQ(service().remaining(), 40 * 60);
}

TEST_F(PomodoroServiceTest, HeadphoneCardKeepsItsPlaceButThePhaseStillChanges) {
    Activity headphones("headphones", "AirPods", QString(), Qt::white);
    headphones.headphones = HeadphoneInfo{};
    // Shown for 600 s, so it is still up when the work phase ends after 300.
    ActivityCenter::shared().show(headphones, 600);
    service().setWorkMinutes(5);
    service().start();
    platform.clock.advance(300);
    // The same id proves that the announcement did not replace the card; the sound and the new
    // phase show that the timer went on without it.
    EXPECT_EQ(shown()->id(), headphones.id());
    EXPECT_EQ(platform.systemSounds.played, QStringList{"Glass"});
    EXPECT_EQ(service().phase(), Phase::Rest);
}

}  // namespace

/*
 * Checks which single mode a collapsed notch takes from the state of many shared services. Each
 * test feeds those services or the platform's fakes, then asks NotchInputs::collapsedMode(), which
 * gets no arguments and so reads everything from that global state. Time is the fake clock's,
 * moved by hand, except where a test waits on the real event loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "activities/ActivityCenter.h"
#include "activities/PrivacyMonitor.h"
#include "assistant/QuickTranslation.h"
#include "calendar/ReminderCenter.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "media/NowPlayingService.h"
#include "media/RadioService.h"
#include "notch/NotchInputs.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "send/DownloadMonitor.h"
#include "send/SendStore.h"
#include "support/NowPlayingFixtures.h"
#include "widgets/PomodoroService.h"

namespace {

using Mode = NotchState::CollapsedMode;

class CollapsedModeTest : public testing::Test {
protected:
    FakePlatform platform;

    // Holidays are off by default here, so that an Idle expectation cannot turn into Holiday
    // because of the date on the clock.
    void SetUp() override { platform.defaults.setValue("holidays", false); }

    static void playTrack(bool playing) {
        NowPlayingService::shared().setTrack(makeTrack("Song", "Band", playing));
    }
};

// Sources are switched on from the weakest to the strongest and left on, so each expectation shows
// the newest one beating those already active.
TEST_F(CollapsedModeTest, EachSourceOutranksTheOnesBelowIt) {
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Idle);
    playTrack(false);  // paused: no music
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Idle);
    playTrack(true);
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Music);
    RadioService::shared().setBuffering(true);
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Radio);
    ReminderCenter::shared().setPending({EventReminder{"e|1|5", "Spotkanie", {}, false, {}}});
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Reminder);
    SendStore::shared().setJobs(
        {{QUuid::createUuid(), SendStore::Job{0, 0, 1, "NAS", false, {{"a.mov", 0}}, {}}}});
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Transfer);
    QuickTranslation::shared().setVisible(true);
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Translation);
    ActivityCenter::shared().show(Activity("bolt.fill", "Ładowanie", "80%", Qt::green), 3.5);
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Activity);
    // The activity was shown for 3.5 seconds; 4 seconds later it has expired and the translation,
    // still visible, takes over again.
    platform.clock.advance(4);
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Translation);
}

TEST_F(CollapsedModeTest, ADownloadInProgressCountsAsATransfer) {
    DownloadMonitor::shared().start();
    auto download = std::make_shared<FakeFileProgress>();
    platform.fileProgress.publish(platform.paths.downloadsDir(), download);
    QCoreApplication::processEvents();
    platform.clock.advance(0.8);
    EXPECT_EQ(NotchInputs::transferRowCount(), 1);
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Transfer);
}

TEST_F(CollapsedModeTest, ARunningFocusTimerIsAnActivity) {
    EXPECT_EQ(NotchInputs::shownActivity(), std::nullopt);
    PomodoroService::shared().start();
    platform.clock.advance(1);
    // A 25-minute session less the one second advanced leaves 24:59.
    const auto shown = NotchInputs::shownActivity();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Skupienie");
    EXPECT_EQ(shown->value, "24:59");
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Activity);
}

TEST_F(CollapsedModeTest, PrivacyComesAfterMusicAndBeforeHolidays) {
    platform.cameras.setUsers({4242});
    // The spy must exist before start() so that it can catch the change. wait() runs the real
    // event loop for up to 5 seconds, which the fake clock does not replace.
    QSignalSpy camera(&PrivacyMonitor::shared(), &PrivacyMonitor::cameraOnChanged);
    PrivacyMonitor::shared().start();
    ASSERT_TRUE(camera.wait(5000));
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Privacy);
    playTrack(true);
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Music);
}

TEST_F(CollapsedModeTest, AHolidayShowsWhenNothingElseDoes) {
    // Removing the key undoes SetUp, so this also shows that holidays count when the setting is
    // absent.
    platform.defaults.remove("holidays");
    platform.defaults.setValue("countryCode", "PL");
    platform.clock.setNow(QDateTime(QDate(2026, 12, 25), QTime(12, 0)));
    EXPECT_EQ(NotchInputs::collapsedMode(), Mode::Holiday);
}

}  // namespace

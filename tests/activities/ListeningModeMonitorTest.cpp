/*
 * Drives the listening mode monitor through a fake log stream: the bytes fed in are cut into
 * lines, the mode text of a banner line is parsed, and a recognised mode becomes the current
 * activity. Other tests cover when the stream is open: a periodic check on the fake clock opens
 * it, closes it, or reopens it after it has died, until too many failures in a row stop the
 * attempts. The monitor and the activity center are shared singletons, so tests read results from
 * them and steer the input through their own FakePlatform.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "activities/ActivityCenter.h"
#include "activities/BluetoothLog.h"
#include "activities/BluetoothService.h"
#include "activities/ListeningModeMonitor.h"
#include "core/SystemColors.h"
#include "fakes/FakePlatform.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "support/BluetoothLogText.h"

namespace {

using Mode = ListeningModeMonitor::Mode;

// Builds one complete log line, including the line feed that makes the monitor handle it. The mode
// goes in unchanged, so a caller can pass capitals or padding, as in "Noise" or "  off\t".
QByteArray banner(const char* mode) {
    return QByteArray(
               "2026-12-16 09:00:01.000 Df ControlCenter[412:1f2a] "
               "[com.apple.controlcenter:system-banners] "
               "Showing listening mode banner with mode: ") +
           mode + "\n";
}

struct ModeCase {
    // Also becomes the test's name, so no two cases may share a text.
    const char* text;
    std::optional<Mode> mode;
};

class ParseModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ParseModeTest, FirstKeywordDecides) {
    EXPECT_EQ(ListeningModeMonitor::parseMode(GetParam().text), GetParam().mode);
}

// "noise cancellation off" holds two keywords, noise and off; the earlier one wins, giving
// Mode::noise. A text with no keyword, such as "quiet", gives no mode rather than a default.
INSTANTIATE_TEST_SUITE_P(
    Banners, ParseModeTest,
    ::testing::Values(ModeCase{"noise", Mode::noise}, ModeCase{"transparency", Mode::transparency},
                      ModeCase{"adaptive", Mode::adaptive}, ModeCase{"automatic", Mode::adaptive},
                      ModeCase{"off", Mode::off}, ModeCase{"normal", Mode::off},
                      ModeCase{"noise cancellation off", Mode::noise},
                      ModeCase{"quiet", std::nullopt}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "noise
        // cancellation off" becomes "noise_cancellation_off".
        std::string name = info.param.text;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

class ListeningModeMonitorTest : public ::testing::Test {
protected:
    // One connected device that supports noise cancelling is what the monitor needs to open the
    // log. Its battery stays unset, so a test that expects a percentage has to supply one.
    void SetUp() override {
        BluetoothDevice headphones;
        headphones.address = "AA:BB:CC:DD:EE:10";
        headphones.name = "AirPods Pro";
        headphones.connected = true;
        headphones.ancSupported = true;
        platform.bluetooth.paired = {headphones};
    }
    ListeningModeMonitor& monitor() { return ListeningModeMonitor::shared(); }
    const std::optional<Activity>& current() { return ActivityCenter::shared().current(); }
    QString logText() { return bluetoothLogText(platform); }
    // The log tool dies, and the next check comes.
    void killStream() {
        // Each call adds one failure, and the check that follows reopens the stream. On return it
        // is running again, unless opening fails or the limit has been reached.
        log.end(15);
        platform.clock.advance(ListeningModeMonitor::kCheckInterval);
    }

    FakePlatform platform;
    // Refers to a member of platform, which therefore has to be declared first.
    FakeListeningModeLog& log = platform.listeningLog;
};

TEST_F(ListeningModeMonitorTest, BannerShowsTheModeWithTheBatteryOfTheFirstMatchingSource) {
    // Power sources come from the paired devices, in their order.
    BluetoothDevice caseSource;
    caseSource.name = "AirPods Pro Case";
    caseSource.connected = true;
    caseSource.battery = 60;
    // Prepending leaves the headphones last, which is what last() on the next line relies on. Both
    // names contain "AirPods Pro" and the case now comes first, so the banner shows 60% and not
    // 85%.
    platform.bluetooth.paired.prepend(caseSource);
    platform.bluetooth.paired.last().battery = 85;
    monitor().start();
    ASSERT_TRUE(log.running());

    log.feed(banner("Noise"));
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->title, "Redukcja hałasu");
    EXPECT_EQ(current()->icon, "person.crop.circle.fill");
    EXPECT_EQ(current()->tint, SystemColors::cyan());
    EXPECT_EQ(current()->value, "60%");
    EXPECT_EQ(current()->listening, HeadphoneModel::airpodsPro);
    EXPECT_FALSE(current()->headphones);
    // Brackets the display time: the activity is still up 2.4 s after the banner and gone at 2.6
    // s.
    platform.clock.advance(2.4);
    EXPECT_TRUE(current());
    platform.clock.advance(0.2);
    EXPECT_FALSE(current());

    const QString text = logText();
    EXPECT_TRUE(text.contains("tryb słuchania: nasłuch włączony\n"));
    EXPECT_TRUE(text.contains("tryb słuchania: noise\n"));
}

TEST_F(ListeningModeMonitorTest, LinesAreHandledWhenTheirLineFeedArrives) {
    monitor().start();
    // The log tool's opening line quotes its own filter and so contains the banner phrase.
    // Searching for the phrase alone would take the rest of this line for a mode.
    log.feed(QByteArray(
        "Filtering the log data using \"process == \\\"ControlCenter\\\" AND eventMessage "
        "BEGINSWITH \\\"Showing listening mode banner with mode: \\\"\"\n"));
    EXPECT_FALSE(current());
    const QByteArray line = banner("  off\t");
    // The first 40 bytes end right after "ControlCenter", so neither piece is a usable line by
    // itself. The monitor has to keep the first until the second brings the line feed, then trim
    // the spaces and the tab around "off".
    log.feed(line.left(40));
    EXPECT_FALSE(current());
    log.feed(line.mid(40));
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->title, "Tryb wyłączony");
    EXPECT_EQ(current()->tint, SystemColors::gray());
    EXPECT_EQ(current()->value, "");  // no battery reported
}

TEST_F(ListeningModeMonitorTest, UnknownModeIsLoggedButNotShown) {
    monitor().start();
    // One feed with two lines. The banner's unknown mode is logged as it came, which keeps a new
    // wording visible in the log, but creates no activity.
    log.feed(banner("quiet") + "an unrelated line\n");
    EXPECT_FALSE(current());
    EXPECT_TRUE(logText().contains("tryb słuchania: quiet\n"));
}

TEST_F(ListeningModeMonitorTest, RunsOnlyWithTheSettingOnAndANoiseCancellingDevice) {
    // start() finds no suitable device and opens nothing, yet the periodic check keeps running.
    // That is how the device is picked up one interval later without another start().
    platform.bluetooth.paired.first().ancSupported = false;
    monitor().start();
    EXPECT_EQ(log.opened, 0);

    platform.bluetooth.paired.first().ancSupported = true;
    platform.clock.advance(ListeningModeMonitor::kCheckInterval);
    EXPECT_TRUE(log.running());

    platform.defaults.setValue("activity.bluetooth", false);
    platform.clock.advance(ListeningModeMonitor::kCheckInterval);
    EXPECT_FALSE(log.running());
    EXPECT_EQ(monitor().failures(), 0);  // closing it is no failure

    platform.defaults.setValue("activity.bluetooth", true);
    platform.clock.advance(ListeningModeMonitor::kCheckInterval);
    EXPECT_TRUE(log.running());
    EXPECT_EQ(log.opened, 2);
}

TEST_F(ListeningModeMonitorTest, DeadStreamIsRestartedAtTheNextCheck) {
    monitor().start();
    // The failure is counted and logged at once, but the stream stays down until the next check.
    log.end(1);
    EXPECT_FALSE(monitor().isStreaming());
    EXPECT_EQ(monitor().failures(), 1);
    EXPECT_TRUE(logText().contains("tryb słuchania: dziennik zakończony (1)\n"));
    platform.clock.advance(ListeningModeMonitor::kCheckInterval);
    EXPECT_TRUE(log.running());
    EXPECT_EQ(log.opened, 2);
}

TEST_F(ListeningModeMonitorTest, GivesUpAfterFiveFailuresInARow) {
    monitor().start();
    // start() opened the first stream; three kills make three failures and open streams two to
    // four. The fourth kill below is failure four, and the refused launch at its check is failure
    // five. The fake does not count the refused launch, so opened stays at 4.
    for (int i = 0; i < 3; ++i) killStream();
    log.failOpening = true;  // the fifth failure is a launch that fails
    killStream();
    EXPECT_EQ(monitor().failures(), 5);
    log.failOpening = false;
    // Opening would work again by now, so ten checks without a new stream show that the monitor
    // has really given up.
    platform.clock.advance(10 * ListeningModeMonitor::kCheckInterval);
    EXPECT_EQ(log.opened, 4);
    EXPECT_FALSE(monitor().isStreaming());
}

TEST_F(ListeningModeMonitorTest, RecognisedBannerClearsTheFailures) {
    monitor().start();
    // Four failures are one short of the limit, and the stream is running again. Had the banner
    // not cleared them, the first kill of the next loop would be the fifth and the stream would
    // stay closed.
    for (int i = 0; i < 4; ++i) killStream();
    log.feed(banner("transparency"));
    EXPECT_EQ(monitor().failures(), 0);
    for (int i = 0; i < 4; ++i) killStream();
    EXPECT_TRUE(log.running());
}

TEST_F(ListeningModeMonitorTest, SettingOffShowsNothing) {
    monitor().start();
    // The clock is not advanced, so no check has run since the setting went off. A banner arriving
    // in that gap must still be dropped.
    platform.defaults.setValue("activity.bluetooth", false);
    log.feed(banner("adaptive"));
    EXPECT_FALSE(current());
    EXPECT_EQ(monitor().failures(), 0);
}

TEST(ListeningModeMonitor, BluetoothServiceStartsItOnce) {
    FakePlatform platform;
    BluetoothDevice headphones;
    headphones.name = "AirPods Max";
    headphones.connected = true;
    headphones.ancSupported = true;
    platform.bluetooth.paired = {headphones};
    BluetoothService::shared().start();
    // The service has already started the monitor, so this second start() must leave the one open
    // stream alone.
    ListeningModeMonitor::shared().start();
    EXPECT_EQ(platform.listeningLog.opened, 1);
    EXPECT_TRUE(platform.listeningLog.running());
}

}  // namespace

/*
 * Checks which launch steps run, in what order and on which side of the first drawn frame. One
 * full list of step names is the reference, and each developer switch is described as that list
 * with steps put in or taken out. The later tests go through applicationDidFinishLaunching() and
 * use the status menu as the sign that the second half of the launch has run, since it is null
 * until then. Time is the fake clock's, so delays pass only when a test advances it.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

#include "app/AppDelegate.h"
#include "app/StartupSequence.h"
#include "core/FirstFrameHold.h"
#include "fakes/FakePlatform.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace {

// Runs the launch and records the names of the steps it took, in order.
QStringList recordLaunch(AppDelegate& delegate) {
    // A step left out by a setting is not handed to the callback, so it is missing from the list
    // rather than marked.
    QStringList ran;
    StartupSequence(delegate).run([&](const StartupStep& step) { ran << step.name; });
    return ran;
}

// The comparison is element by element, so a step added to the launch, or moved within it, has to
// be changed here at the same place. The switch cases derive from this list and follow by
// themselves.
const QStringList kPlainLaunch = {
    "registerDefaults",
    "UpdateChecker::shared",
    "HangWatchdog::start",
    "rebuildWindows",
    "registerLoginItemAndKeepAlive",
    "FullScreenWatcher::start",
    "startPetDockBridge",
    "NowPlayingService::start",
    "CalendarService::start",
    "ReminderCenter::start",
    "ClipboardService::start",
    "PrivacyMonitor::start",
    "DownloadMonitor::start",
    "DriveMonitor::start",
    "DeviceMonitor::start",
    "ScreenshotWatcher::start",
    "BatteryCenter::start",
    "FinalCutBridge::start",
    "PixelmatorBridge::start",
    "LogicBridge::start",
    "WritersBridge::start",
    "BrowserBridge::start",
    "ExportWatcher::start",
    "BatteryService::start",
    "VolumeService::start",
    "OpenViewsWarmUp::start",
    "buildStatusItem",
    "WhatsNew::checkOnLaunch",
    "installHotKey",
    "becomeServicesProvider",
    "observeFrontChanged",
    "BluetoothService::start",
    "MediaKeyTap::start",
    "observeSystem",
};

// The stored values are written before the delegate exists, and expected is the whole launch, not
// only the difference.
struct SwitchCase {
    const char* name;
    QVariantMap stored;
    QStringList expected;
};

// GoogleTest finds this by argument type; a failure then names the case instead of dumping the
// bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupOrderTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(StartupOrderTest, RunsEveryStepOnceInOrder) {
    FakePlatform platform;
    for (auto [key, value] : GetParam().stored.asKeyValueRange())
        platform.defaults.setValue(key, value);
    AppDelegate delegate;
    delegate.registerDefaults();  // the first step, before the others are weighed
    EXPECT_EQ(recordLaunch(delegate), GetParam().expected);
}

// Puts the step directly in front of another, which must be in the list, as indexOf gives -1
// otherwise. In nested calls the outer step lands nearer to it: the SettingsWindow case gives
// SettingsWindow::show, BrimletReplayAnimation, installHotKey.
QStringList with(QStringList list, const QString& before, const QString& step) {
    list.insert(list.indexOf(before), step);
    return list;
}

INSTANTIATE_TEST_SUITE_P(
    DeveloperSwitches, StartupOrderTest,
    ::testing::Values(
        SwitchCase{"NoSwitches", {}, kPlainLaunch},
        SwitchCase{"SwitchesOff", {{"debugReplay", false}, {"debugExpanded", false}}, kPlainLaunch},
        SwitchCase{"Replay",
                   {{"debugReplay", true}},
                   with(kPlainLaunch, "installHotKey", "BrimletReplayAnimation")},
        SwitchCase{"About",
                   {{"debugAbout", true}},
                   with(kPlainLaunch, "WhatsNew::checkOnLaunch", "AboutWindow::show")},
        SwitchCase{"SettingsWindow",
                   {{"debugSettingsWindow", true}, {"debugReplay", true}},
                   with(with(kPlainLaunch, "installHotKey", "SettingsWindow::show"),
                        "installHotKey", "BrimletReplayAnimation")},
        SwitchCase{"Expanded",
                   {{"debugExpanded", true}},
                   [] {
                       QStringList steps = kPlainLaunch;
                       steps.removeOne("BluetoothService::start");
                       steps.removeOne("MediaKeyTap::start");
                       return steps;
                   }()},
        SwitchCase{"VolumeActivityOff",
                   {{"activity.volume", false}},
                   [] {
                       // Only the key tap depends on this setting; VolumeService::start stays in
                       // the launch.
                       QStringList steps = kPlainLaunch;
                       steps.removeOne("MediaKeyTap::start");
                       return steps;
                   }()},
        // A stored text is not a Boolean true.
        SwitchCase{"ReplayAsText", {{"debugReplay", "yes"}}, kPlainLaunch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupSequence, OnlyTheWindowsAndWhatTheyNeedComeBeforeTheFirstFrame) {
    FakePlatform platform;
    AppDelegate delegate;
    const StartupSequence sequence(delegate);
    QStringList before;
    for (size_t i = 0; i < sequence.stepsBeforeFirstFrame(); ++i)
        before << sequence.steps()[i].name;
    // The index of rebuildWindows is 3, so mid(0, 4) takes the first four names, with
    // rebuildWindows as the last.
    EXPECT_EQ(before, kPlainLaunch.mid(0, kPlainLaunch.indexOf("rebuildWindows") + 1));
}

TEST(StartupSequence, RegistersTheEightShellDefaultsAsTrue) {
    FakePlatform platform;
    platform.defaults.setValue("hotkey", false);
    AppDelegate delegate;
    delegate.registerDefaults();
    // Seven keys are read here; the eighth, hotkey, has a stored false and is checked after the
    // loop.
    for (const char* key : {"glassStyle", "openOnHover", "haptics", "activity.battery",
                            "activity.bluetooth", "activity.volume", "feedbackSound"}) {
        EXPECT_TRUE(platform.defaults.boolValue(key)) << key;
        // A registered default answers a read without being stored, so a choice the user made can
        // still be told from it.
        EXPECT_FALSE(platform.defaults.hasStoredValue(key)) << key;
    }
    EXPECT_FALSE(platform.defaults.boolValue("hotkey"));  // the stored choice wins
}

TEST(StartupSequence, LaunchesOnceWithWindowsAndReplaysTwoSecondsAfterTheFirstFrame) {
    FakePlatform platform;
    platform.defaults.setValue("debugReplay", true);
    int replays = 0;
    QObject context;
    platform.notifications.addObserver("BrimletReplayAnimation", &context,
                                       [&](const Notification&) { ++replays; });
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    // The repeated call must change nothing: one controller below, and a single replay at the end.
    delegate.applicationDidFinishLaunching();

    ASSERT_EQ(delegate.controllers().size(), 1u);
    // The steps after the windows, and the holiday's badge, wait for the
    // notch to draw.
    EXPECT_EQ(delegate.statusMenu(), nullptr);
    EXPECT_TRUE(FirstFrameHold::shared().holding());
    // Waiting handles real events, which lets the notch draw. The fake clock stands still
    // meanwhile, so the one-second fallback cannot be what built the menu.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.statusMenu() != nullptr; }));
    EXPECT_FALSE(FirstFrameHold::shared().holding());
    // 1.9 and then 0.1 seconds make the two seconds, checked just before the limit and on it.
    platform.clock.advance(1.9);
    EXPECT_EQ(replays, 0);
    platform.clock.advance(0.1);
    EXPECT_EQ(replays, 1);
}

TEST(StartupSequence, EntryPointsFollowASecondLaterWhenNoNotchDraws) {
    FakePlatform platform;
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();  // no event is handled: nothing draws

    // Advancing the fake clock handles no Qt events, so only the fallback timer can continue the
    // launch, at 0.9 + 0.1 = 1 second.
    platform.clock.advance(0.9);
    EXPECT_EQ(delegate.statusMenu(), nullptr);
    EXPECT_TRUE(FirstFrameHold::shared().holding());
    platform.clock.advance(0.1);
    EXPECT_NE(delegate.statusMenu(), nullptr);
    EXPECT_FALSE(FirstFrameHold::shared().holding());
}

}  // namespace

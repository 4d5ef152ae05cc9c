/*
 * Checks how the battery center picks symbols and bar colours, merges its sources into one device
 * list, and warns about low batteries. Most tests fill the fake platform first and then call
 * refresh, or start for the repeated readings, and look at the devices or at the activity center.
 * Warnings are seen as the current activity of the shared activity center.
 */
#include <gtest/gtest.h>

#include "activities/ActivityCenter.h"
#include "activities/BatteryCenter.h"
#include "core/Accent.h"
#include "core/SystemColors.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

TEST(BatteryCenterTest, SymbolsByName) {
    // "AirPods Pro etui" also contains the name of the earphones, so the case has to be recognised
    // first. The last entry shows the general battery symbol for a name of no known kind.
    const std::pair<const char*, const char*> cases[] = {
        {"AirPods Pro etui", "airpodspro.chargingcase.wireless.fill"},
        {"Jan's AirPods Max", "airpodsmax"},
        {"MX Master 3", "magicmouse.fill"},
        {"Magic Keyboard", "keyboard.fill"},
        {"Xbox Wireless Controller", "gamecontroller.fill"},
        {"JBL Flip 5", "hifispeaker.fill"},
        {"UPS", "battery.75percent"},
    };
    for (const auto& [name, symbol] : cases)
        EXPECT_EQ(BatteryCenter::symbolFor(name), symbol) << name;
}

TEST(BatteryCenterTest, BarColours) {
    FakePlatform platform;
    // The limits are inclusive: red up to 15, orange from 16 to 30, the accent colour from 31.
    // Charging comes before the level, so 5 percent on the charger is green.
    EXPECT_EQ(BatteryCenter::barColor(15, false), SystemColors::red());
    EXPECT_EQ(BatteryCenter::barColor(16, false), SystemColors::orange());
    EXPECT_EQ(BatteryCenter::barColor(30, false), SystemColors::orange());
    EXPECT_EQ(BatteryCenter::barColor(31, false), Accent::accentColor());
    EXPECT_EQ(BatteryCenter::barColor(5, true), SystemColors::green());
}

TEST(BatteryCenterTest, ListsTheMachineThenPeripheralsOncePerName) {
    FakePlatform platform;
    platform.power.setMacBattery(80, true);
    platform.power.peripheralBatteries = {
        {"MX Master 3", 60, false}, {"mx master 3", 60, true}, {"Magic Keyboard", 90, false}};
    auto& center = BatteryCenter::shared();
    center.refresh();
    const auto& devices = center.devices();
    ASSERT_EQ(devices.size(), 3);
    EXPECT_TRUE(devices[0].isMac);
    EXPECT_EQ(devices[0].symbol, "laptopcomputer");
    EXPECT_TRUE(devices[0].charging);
    // The two mouse entries differ only in letter case and charging state. They become one device
    // that keeps the first spelling and counts as charging because the second entry does.
    EXPECT_EQ(devices[1], (BatteryCenter::Device{"hid-MX Master 3", "MX Master 3", 60, true,
                                                 "magicmouse.fill", false}));
    EXPECT_EQ(devices[2].name, "Magic Keyboard");
    EXPECT_EQ(center.property("rows").toList().size(), 3);
}

TEST(BatteryCenterTest, BluetoothLevelsComeBeforeTheSameDevicesOtherPeripherals) {
    FakePlatform platform;
    BluetoothDevice headphones;
    headphones.name = "WH-1000XM4";
    headphones.battery = 70;
    headphones.connected = true;
    // Copied with its level of 70, so being disconnected is the only reason it is left out.
    BluetoothDevice gone = headphones;
    gone.name = "Flip 5";
    gone.connected = false;  // a paired device out of reach has no level
    BluetoothDevice silent = headphones;
    silent.name = "Pilot";
    silent.battery.reset();
    platform.bluetooth.paired = {headphones, gone, silent};
    // The system's power daemon lists the same headphones, charging.
    platform.power.peripheralBatteries = {{"wh-1000xm4", 70, true}, {"Magic Keyboard", 90, false}};
    auto& center = BatteryCenter::shared();
    center.refresh();
    const auto& devices = center.devices();
    // No machine battery is set, and the two other paired devices drop out, which leaves the
    // headphones and the keyboard.
    ASSERT_EQ(devices.size(), 2);
    // The Bluetooth entry gives the id and the spelling, and the charging flag comes from the
    // matching peripheral.
    EXPECT_EQ(devices[0], (BatteryCenter::Device{"ps-WH-1000XM4", "WH-1000XM4", 70, true,
                                                 "battery.75percent", false}));
    EXPECT_EQ(devices[1].id, "hid-Magic Keyboard");
}

TEST(BatteryCenterTest, LowPeripheralIsAnnouncedEveryHalfHour) {
    FakePlatform platform;
    platform.power.setMacBattery(5, false);  // the machine itself is never announced here
    platform.power.peripheralBatteries = {{"MX Master 3", 15, false}};
    auto& center = BatteryCenter::shared();
    // The first reading happens within start, so the warning is current before the clock moves.
    center.start();
    const auto& current = ActivityCenter::shared().current();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->title, "MX Master 3");
    EXPECT_EQ(current->icon, "magicmouse.fill");
    EXPECT_EQ(current->value, "15%");
    // The first card has run out by now, and the readings in between have not brought another.
    platform.clock.advance(29 * 60);  // refreshes every minute, no new warning
    EXPECT_FALSE(ActivityCenter::shared().current());
    // Exactly 30 minutes after the first warning the mouse, still at 15 percent, is announced
    // again.
    platform.clock.advance(60);
    EXPECT_TRUE(ActivityCenter::shared().current());
}

TEST(BatteryCenterTest, LowBatteryActivitiesCanBeSwitchedOff) {
    FakePlatform platform;
    // Set before the reading; the same mouse at 15 percent is announced in the test above, so the
    // setting alone makes the difference.
    platform.defaults.setValue("activity.lowBattery", false);
    platform.power.peripheralBatteries = {{"MX Master 3", 15, false}};
    BatteryCenter::shared().refresh();
    EXPECT_FALSE(ActivityCenter::shared().current());
}

}  // namespace

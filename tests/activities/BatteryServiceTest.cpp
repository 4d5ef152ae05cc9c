/*
 * Turns fake power sources into battery readings and checks which activity a change of reading
 * puts on screen. The fixture's tests set the battery in FakePlatform, then call refresh() or let
 * the event loop run, and look at the current activity of the shared ActivityCenter.
 * BatteryService compares a reading with the one before it, so the order of the readings within a
 * test decides the result. Activities run out as the fake clock is advanced, in seconds.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "activities/ActivityCenter.h"
#include "activities/BatteryService.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

PowerSourceDescription battery(
    std::optional<qint64> current, std::optional<qint64> max,
    PowerSourceDescription::Type type = PowerSourceDescription::Type::internalBattery) {
    PowerSourceDescription source;
    source.type = type;
    source.currentCapacity = current;
    source.maxCapacity = max;
    return source;
}

TEST(ReadMacBatteryTest, FirstUsableInternalBatteryRoundedHalfAway) {
    FakePlatform platform;
    using T = PowerSourceDescription::Type;
    // Three unusable sources come first: a UPS, a maximum of 0, and a battery without a current
    // charge. 1999 of 4000 is 49.975 %, which rounds to 50, and the 1 % battery after it must not
    // be reached.
    platform.power.sources =
        QList{battery(50, 100, T::ups), battery(10, 0), battery(std::nullopt, 100),
              battery(1999, 4000), battery(1, 100)};
    const auto reading = readMacBattery();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->percent, 50);
    platform.power.sources = QList{battery(50, 100, T::ups)};
    EXPECT_FALSE(readMacBattery());
    platform.power.sources = std::nullopt;
    EXPECT_FALSE(readMacBattery());
}

class BatteryServiceTest : public ::testing::Test {
protected:
    BatteryServiceTest() { platform.defaults.registerDefaults({{"activity.battery", true}}); }

    // Sets the battery and runs the refresh the change queues.
    void reading(int percent, bool onMains) {
        platform.power.setMacBattery(percent, onMains);
        BatteryService::shared().refresh();
    }
    // An empty string stands for no current activity.
    QString shownTitle() const {
        const auto& current = ActivityCenter::shared().current();
        return current ? current->title : QString();
    }
    // Ten seconds outlast both the 5 s of the low warning and the 3.5 s of the unplug activity.
    void clear() { platform.clock.advance(10); }

    FakePlatform platform;
};

TEST_F(BatteryServiceTest, FirstReadingOnLowBatteryShowsOnlyTheLowActivity) {
    reading(15, false);
    EXPECT_EQ(shownTitle(), "Niski poziom baterii");
    EXPECT_EQ(ActivityCenter::shared().current()->value, "15%");
    platform.clock.advance(4.9);
    EXPECT_EQ(shownTitle(), "Niski poziom baterii");
    platform.clock.advance(0.1);
    EXPECT_EQ(shownTitle(), "");
}

TEST_F(BatteryServiceTest, PlugAndUnplug) {
    reading(50, true);
    EXPECT_EQ(shownTitle(), "");
    reading(50, false);
    EXPECT_EQ(shownTitle(), "Zasilanie z baterii");
    EXPECT_EQ(ActivityCenter::shared().current()->value, "50%");
    EXPECT_EQ(ActivityCenter::shared().current()->icon, "battery.75percent");
    platform.clock.advance(3.5);
    EXPECT_EQ(shownTitle(), "");
    reading(50, true);
    EXPECT_EQ(shownTitle(), "Ładowanie");
    EXPECT_EQ(ActivityCenter::shared().current()->icon, "bolt.fill");
}

TEST_F(BatteryServiceTest, LowBatteryWarnsOncePerDischarge) {
    // The warning comes at 20, not at 21. After it 19 and 18 stay silent, and the rise to 21 arms
    // it again for the next 20.
    reading(22, false);
    reading(21, false);
    EXPECT_EQ(shownTitle(), "");
    reading(20, false);
    EXPECT_EQ(shownTitle(), "Niski poziom baterii");
    clear();
    reading(19, false);
    reading(18, false);
    EXPECT_EQ(shownTitle(), "");
    reading(21, false);
    reading(20, false);
    EXPECT_EQ(shownTitle(), "Niski poziom baterii");
}

TEST_F(BatteryServiceTest, UnplugAtLowChargeEndsOnTheLowActivity) {
    reading(18, true);
    // Unplugging and low charge both apply to this reading, and the low warning must be the one
    // left showing.
    reading(18, false);
    EXPECT_EQ(shownTitle(), "Niski poziom baterii");
}

TEST_F(BatteryServiceTest, SwitchedOffFollowsThePowerStateSilently) {
    reading(60, true);
    platform.defaults.setValue("activity.battery", false);
    reading(60, false);
    EXPECT_EQ(shownTitle(), "");
    platform.defaults.setValue("activity.battery", true);
    reading(60, false);  // compared with the last reading, not the one before the switch
    EXPECT_EQ(shownTitle(), "");
}

TEST_F(BatteryServiceTest, ChangesAreReadOnTheNextTurnOfTheLoop) {
    reading(60, true);
    BatteryService::shared().start();
    // The change only queues a refresh, so the title stays empty until processEvents() runs it.
    platform.power.setMacBattery(60, false);
    EXPECT_EQ(shownTitle(), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(shownTitle(), "Zasilanie z baterii");
}

TEST_F(BatteryServiceTest, NoInternalBatteryShowsNothing) {
    platform.power.sources = QList<PowerSourceDescription>{};
    BatteryService::shared().refresh();
    EXPECT_EQ(shownTitle(), "");
}

}  // namespace

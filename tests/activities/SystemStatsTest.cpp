/*
 * Drives the shared SystemStats through a fake platform: the tests set raw sensor or power values,
 * move the fake clock by hand and read back the published figures. CPU load is the difference
 * between two tick readings, so new ticks must be set before the clock reaches the next sample.
 * Samples are taken while start() calls outnumber stop() calls.
 */
#include <gtest/gtest.h>

#include "activities/SystemStats.h"
#include "fakes/FakePlatform.h"

namespace {

class SystemStatsTest : public ::testing::Test {
protected:
    FakePlatform platform;
    SystemStats& stats = SystemStats::shared();

    void ticks(double busy, double total) { platform.sensors.ticks = CpuTicks{busy, total}; }
};

TEST_F(SystemStatsTest, FirstStartGivesALoadAQuarterSecondLater) {
    ticks(100, 1000);
    stats.start();
    EXPECT_EQ(stats.cpu(), 0);
    ticks(130, 1100);
    platform.clock.advance(0.25);
    // (130 - 100) busy ticks out of (1100 - 1000) in total give 0.3.
    EXPECT_DOUBLE_EQ(stats.cpu(), 0.3);
    ticks(130, 1100);  // no ticks passed: the load stays
    platform.clock.advance(2);
    EXPECT_DOUBLE_EQ(stats.cpu(), 0.3);
    EXPECT_EQ(stats.cpuHistory(), (QList<double>{0, 0.3, 0.3}));
}

TEST_F(SystemStatsTest, HistoriesKeepTheLastForty) {
    platform.sensors.memory = 0.5;
    stats.start();
    // One sample at the start, one after 0.25 s and 43 at two-second steps; the five oldest must
    // fall out.
    platform.clock.advance(0.25 + 2 * 43);  // 45 samples
    EXPECT_EQ(stats.memoryHistory().size(), 40);
    EXPECT_EQ(stats.cpuHistory().size(), 40);
    EXPECT_EQ(stats.memory(), 0.5);
}

TEST_F(SystemStatsTest, SamplesOnlyWhileSomebodyShowsThem) {
    // A stop() without a start() must not take the count below zero, or the two starts that follow
    // would count as one.
    stats.stop();  // nobody registered
    EXPECT_EQ(stats.users(), 0);
    stats.start();
    stats.start();
    stats.stop();
    platform.clock.advance(0.25);  // the first load sample
    const auto before = stats.cpuHistory().size();
    platform.clock.advance(2);
    EXPECT_EQ(stats.cpuHistory().size(), before + 1);
    stats.stop();
    platform.clock.advance(10);
    EXPECT_EQ(stats.cpuHistory().size(), before + 1);
    EXPECT_EQ(stats.users(), 0);
}

TEST_F(SystemStatsTest, TemperaturesDropImplausibleReadings) {
    using K = TemperatureSensor::Kind;
    // 4.9 and 131.0 are dropped. Averaged in, they would give 63.18 instead of 60.
    for (double c : {50.0, 60.0, 70.0, 4.9, 131.0}) platform.sensors.addSensor(K::processorDie, c);
    for (double c : {30.0, 32.0}) platform.sensors.addSensor(K::battery, c);
    stats.start();
    EXPECT_EQ(stats.cpuTemperature(), 60);
    EXPECT_EQ(stats.batteryTemperature(), 32);
}

TEST_F(SystemStatsTest, BatteryFollowsTheInternalBatteryOnly) {
    stats.start();
    EXPECT_FALSE(stats.battery());
    EXPECT_FALSE(stats.charging());
    EXPECT_FALSE(stats.cpuTemperature());
    platform.power.setMacBattery(87, true);
    platform.clock.advance(2.25);
    EXPECT_DOUBLE_EQ(*stats.battery(), 0.87);
    EXPECT_TRUE(stats.charging());
}

}  // namespace

/*
 * Checks the figures derived from processor, memory and temperature files, written into a
 * temporary folder that stands for /proc and /sys. The sensors object is built on the two roots,
 * and asking it again after a file is rewritten gives the new content, so values are read on each
 * call.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/linux/ProcSystemSensors.h"
#include "support/FixtureTree.h"

namespace {

TEST(ProcSystemSensorsTest, TicksAndMemory) {
    QTemporaryDir root;
    writeFixtureFile(root.filePath("proc/stat"),
                     "cpu  100 5 50 800 20 0 3 0 0 0\ncpu0 50 2 25 400 10 0 1 0 0 0\n");
    writeFixtureFile(
        root.filePath("proc/meminfo"),
        "MemTotal:       16000000 kB\nMemFree:         2000000 kB\nMemAvailable:    4000000 kB\n");
    const ProcSystemSensors sensors(root.filePath("proc"), root.filePath("sys"));
    const auto ticks = sensors.cpuTicks();
    ASSERT_TRUE(ticks);
    // Busy is 100 + 5 + 50, and the total adds the 800 idle ticks. The 20 and 3 further along the
    // line are in neither sum, nor is the cpu0 line.
    EXPECT_EQ(ticks->busy, 155);
    EXPECT_EQ(ticks->total, 955);
    // Used memory is 1 - 4000000 / 16000000, taken from MemAvailable; MemFree would give 0.875.
    EXPECT_DOUBLE_EQ(*sensors.memoryFraction(), 0.75);

    writeFixtureFile(root.filePath("proc/stat"), "intr 1 2 3\n");
    writeFixtureFile(root.filePath("proc/meminfo"), "MemTotal: 0 kB\nMemAvailable: 0 kB\n");
    // Without a cpu line there are no ticks, and a total of 0 gives no fraction instead of a
    // division by zero.
    EXPECT_FALSE(sensors.cpuTicks());
    EXPECT_FALSE(sensors.memoryFraction());
}

TEST(ProcSystemSensorsTest, ProcessorAndBatterySensors) {
    QTemporaryDir root;
    writeFixtureFile(root.filePath("sys/class/hwmon/hwmon0/name"), "acpitz\n");
    writeFixtureFile(root.filePath("sys/class/hwmon/hwmon0/temp1_input"), "40000\n");
    writeFixtureFile(root.filePath("sys/class/hwmon/hwmon1/name"), "k10temp\n");
    writeFixtureFile(root.filePath("sys/class/hwmon/hwmon1/temp1_input"), "55250\n");
    writeFixtureFile(root.filePath("sys/class/hwmon/hwmon1/temp3_input"), "61000\n");
    writeFixtureFile(root.filePath("sys/class/power_supply/BAT0/type"), "Battery\n");
    writeFixtureFile(root.filePath("sys/class/power_supply/BAT0/temp"), "312\n");
    writeFixtureFile(root.filePath("sys/class/power_supply/AC/type"), "Mains\n");
    const ProcSystemSensors sensors(root.filePath("proc"), root.filePath("sys"));
    const auto found = sensors.temperatureSensors();
    // Two from k10temp and one from the battery; acpitz and the mains supply give none. The
    // numbering jumps from temp1 to temp3, so a gap must not end the search.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].kind, TemperatureSensor::Kind::processorDie);
    // Processor readings are in thousandths of a degree, 55250 being 55.25, while the battery's
    // are in tenths, 312 being 31.2.
    EXPECT_EQ(sensors.temperature(found[0]), 55.25);
    EXPECT_EQ(sensors.temperature(found[1]), 61);
    EXPECT_EQ(found[2].kind, TemperatureSensor::Kind::battery);
    EXPECT_EQ(sensors.temperature(found[2]), 31.2);
}

}  // namespace

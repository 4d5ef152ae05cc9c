/*
 * Builds small sysfs-like trees of attribute files and checks how they are read as power sources
 * and peripheral batteries. Batteries that power the machine go into the snapshot, while those of
 * attached devices are listed separately. Mains power is taken from the adapter's entry, or from
 * the battery's status where there is no adapter.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/linux/SysfsPowerSupply.h"
#include "support/FixtureTree.h"

namespace {

TEST(SysfsPowerSupplyTest, LaptopWithAdapterAndAWirelessMouse) {
    QTemporaryDir root;
    writeAttributes(root.filePath("AC"), {{"type", "Mains"}, {"online", "0"}});
    // Energy values and a percentage are both present, and the energy pair is expected to win:
    // 19990000 of 40000000, not 49 of 100.
    writeAttributes(root.filePath("BAT0"), {{"type", "Battery"},
                                            {"status", "Discharging"},
                                            {"energy_now", "19990000"},
                                            {"energy_full", "40000000"},
                                            {"capacity", "49"},
                                            {"model_name", "5B10W138"}});
    // The scope "Device" marks a battery inside a peripheral, which keeps it out of the snapshot,
    // so that has one source and not two.
    writeAttributes(root.filePath("hidpp_battery_0"), {{"type", "Battery"},
                                                       {"scope", "Device"},
                                                       {"capacity", "15"},
                                                       {"status", "Discharging"},
                                                       {"model_name", "MX Master 3"}});
    const SysfsPowerSupply supply(root.path());
    const auto sources = supply.snapshot();
    ASSERT_TRUE(sources);
    ASSERT_EQ(sources->size(), 1);
    EXPECT_EQ(sources->at(0).type, PowerSourceDescription::Type::internalBattery);
    EXPECT_EQ(sources->at(0).currentCapacity, 19990000);
    EXPECT_EQ(sources->at(0).maxCapacity, 40000000);
    EXPECT_FALSE(sources->at(0).onMains);
    EXPECT_EQ(supply.peripherals(), (QList<PeripheralBattery>{{"MX Master 3", 15, false}}));

    // The same supply object is asked again, so it must read the files anew and not keep its first
    // answer.
    writeAttributes(root.filePath("AC"), {{"online", "1"}});
    EXPECT_TRUE(supply.snapshot()->at(0).onMains);
}

TEST(SysfsPowerSupplyTest, PercentOnlyBatteryWithoutAdapterEntry) {
    QTemporaryDir root;
    // Without energy values the percentage is used as 80 of 100, and without an adapter entry the
    // status "Charging" implies mains power.
    writeAttributes(root.filePath("BAT1"),
                    {{"type", "Battery"}, {"status", "Charging"}, {"capacity", "80"}});
    const auto sources = SysfsPowerSupply(root.path()).snapshot();
    ASSERT_EQ(sources->size(), 1);
    EXPECT_EQ(sources->at(0).currentCapacity, 80);
    EXPECT_EQ(sources->at(0).maxCapacity, 100);
    EXPECT_TRUE(sources->at(0).onMains);
    EXPECT_FALSE(SysfsPowerSupply(root.filePath("missing")).snapshot());
}

}  // namespace

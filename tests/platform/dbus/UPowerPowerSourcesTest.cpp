/*
 * Checks UPowerPowerSources twice over: against a mocked UPower daemon on the session bus, and
 * against a small attribute tree in a temporary directory when no daemon is there. The fixture
 * adds the devices before the test body, which then changes them through the mock and waits in the
 * event loop until the readings follow. In the fallback tests the tree is the only source, and a
 * FIFO in it lets the test decide when a read ends.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/linux/UPowerPowerSources.h"
#include "support/DBusMock.h"
#include "support/FixtureTree.h"

namespace {

constexpr char kUPower[] = "/org/freedesktop/UPower";

class UPowerPowerSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(upower.isRunning());
        upower.mock(kUPower, "AddAC", {"AC", "Zasilacz"});
        // The reply carries the new device's object path, which is kept because later property
        // changes address the device by it.
        battery =
            upower.mock(kUPower, "AddDischargingBattery", {"BAT0", "5B10W138", 49.0, qint64(3600)})
                .arguments()
                .value(0)
                .toString();
        // The template has no peripheral: a battery made into a wireless mouse.
        mouse = upower.mock(kUPower, "AddDischargingBattery", {"mouse_0", "", 15.0, qint64(0)})
                    .arguments()
                    .value(0)
                    .toString();
        // Type is sent as 5u because D-Bus keeps signed and unsigned integers apart.
        setProperties(mouse, {{"PowerSupply", false},
                              {"Type", QVariant::fromValue(5u)},
                              {"Model", "MX Master 3"},
                              {"EnergyFull", 0.0}});
    }

    // The path is wrapped so that it travels as a D-Bus object path and not as a plain string.
    void setProperties(const QString& path, const QVariantMap& properties) {
        upower.mock(kUPower, "SetDeviceProperties",
                    {QVariant::fromValue(QDBusObjectPath(path)), properties});
    }

    // Waits until `condition` holds for the sources' readings.
    bool eventually(const std::function<bool()>& condition) {
        // qWaitFor runs the event loop, so bus signals are delivered while it waits; it gives
        // false after five seconds.
        return QTest::qWaitFor(condition, 5000);
    }

    DBusMock upower{"upower", "org.freedesktop.UPower"};
    QString battery;
    QString mouse;
    // Stays empty, so the readings in this fixture can come only from the daemon.
    QTemporaryDir noSysfs;
};

TEST_F(UPowerPowerSourcesTest, ReadsTheBatteryAndThePeripheralsAndFollowsTheirChanges) {
    UPowerPowerSources sources(QDBusConnection::sessionBus(), SysfsPowerSupply(noSysfs.path()));
    // One source, although three devices were added: the mains adapter is not listed and the mouse
    // counts as a peripheral.
    ASSERT_TRUE(eventually(
        [&] { return sources.snapshot()->size() == 1 && sources.peripherals().size() == 1; }));
    const PowerSourceDescription internal = sources.snapshot()->first();
    EXPECT_EQ(internal.type, PowerSourceDescription::Type::internalBattery);
    EXPECT_EQ(internal.name, "5B10W138");
    // Energy is counted in thousandths: 49.0 gives 49000, and the 20.0 set below gives 20000.
    EXPECT_EQ(internal.currentCapacity, 49000);
    EXPECT_EQ(internal.maxCapacity, 100000);
    EXPECT_TRUE(internal.onMains);  // the daemon is not on battery
    EXPECT_EQ(sources.peripherals(), (QList<PeripheralBattery>{{"MX Master 3", 15, false}}));

    // Created after the first readings have arrived, so it counts only what the changes below
    // cause.
    QSignalSpy changed(&sources, &PowerSources::changed);
    // Set takes its value as a variant, hence the QDBusVariant around the boolean.
    upower.call(kUPower, "org.freedesktop.DBus.Properties", "Set",
                {"org.freedesktop.UPower", "OnBattery", QVariant::fromValue(QDBusVariant(true))});
    EXPECT_TRUE(eventually([&] { return !sources.snapshot()->first().onMains; }));
    setProperties(battery, {{"Energy", 20.0}, {"Percentage", 20.0}});
    EXPECT_TRUE(eventually([&] { return sources.snapshot()->first().currentCapacity == 20000; }));
    setProperties(mouse, {{"State", QVariant::fromValue(1u)}});
    EXPECT_TRUE(eventually([&] { return sources.peripherals().value(0).charging; }));
    // At least one signal for each of the three changes; more are allowed.
    EXPECT_GE(changed.count(), 3);

    upower.mock(kUPower, "RemoveDevice", {QVariant::fromValue(QDBusObjectPath(mouse))});
    EXPECT_TRUE(eventually([&] { return sources.peripherals().isEmpty(); }));
}

TEST(UPowerFallbackTest, TheKernelTreeServesWithoutTheDaemon) {
    QTemporaryDir tree;
    writeAttributes(tree.filePath("BAT0"),
                    {{"type", "Battery"}, {"capacity", "77"}, {"status", "Charging"}});
    // Nobody owns the daemon's name on this bus.
    UPowerPowerSources sources(QDBusConnection::sessionBus(), SysfsPowerSupply(tree.path()));
    // Read without waiting: the kernel tree has to serve from the first call.
    const auto snapshot = sources.snapshot();
    ASSERT_TRUE(snapshot && snapshot->size() == 1);
    // With no energy figures in the tree, the capacity is the plain percentage.
    EXPECT_EQ(snapshot->first().currentCapacity, 77);
    EXPECT_TRUE(snapshot->first().onMains);
}

TEST(UPowerFallbackTest, ASlowPeripheralNeverHoldsUpTheCaller) {
    QTemporaryDir tree;
    writeAttributes(tree.filePath("hid-mouse"), {{"type", "Battery"},
                                                 {"scope", "Device"},
                                                 {"model_name", "Mysz"},
                                                 {"status", "Discharging"}});
    // The level answers only when the test writes it, as a device that
    // takes its time.
    const QString capacity = tree.filePath("hid-mouse/capacity");
    // Opening a FIFO for reading blocks until a writer comes, so a read on the calling thread
    // would hang the test at peripherals().
    ASSERT_EQ(mkfifo(QFile::encodeName(capacity).constData(), 0600), 0);

    UPowerPowerSources sources(QDBusConnection::sessionBus(), SysfsPowerSupply(tree.path()));
    QSignalSpy changed(&sources, &PowerSources::changed);
    EXPECT_TRUE(sources.peripherals().isEmpty());
    EXPECT_TRUE(sources.peripherals().isEmpty());  // still waiting: no second read

    // Plain calls: a failed check here must not leave the reader waiting.
    const int device = open(QFile::encodeName(capacity).constData(), O_WRONLY);
    // The open above returns only once a reader has the FIFO open, so these bytes meet the read
    // already waiting.
    EXPECT_EQ(write(device, "42\n", 3), 3);
    close(device);
    ASSERT_TRUE(changed.wait(5000));
    // The next read (each call asks for one) finds a quick device.
    QFile::remove(capacity);
    // The FIFO had to go first, or this write would open the pipe instead of making a plain file.
    writeFixtureFile(capacity, "42\n");
    EXPECT_EQ(sources.peripherals(), (QList<PeripheralBattery>{{"Mysz", 42, false}}));
    EXPECT_EQ(changed.count(), 1);
}

}  // namespace

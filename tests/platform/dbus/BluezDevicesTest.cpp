/*
 * Runs the Bluetooth device list against a mock of BlueZ, taking one headset through pairing,
 * connecting and disconnecting. Each step is a call to the mock, and the test then waits on the
 * event loop for the change to come back over the bus.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/linux/BluezBluetoothDevices.h"
#include "support/DBusMock.h"

namespace {

constexpr char kAddress[] = "AA:BB:CC:DD:EE:FF";

TEST(BluezDevicesTest, FollowsPairedDevicesAndTheirConnections) {
    DBusMock bluez("bluez5", "org.bluez");
    ASSERT_TRUE(bluez.isRunning());
    // The real BlueZ is on the system bus; the mock is reached over the session bus.
    BluezBluetoothDevices devices(QDBusConnection::sessionBus());
    devices.startWatching();
    // The template announces the class and product only in the change signal
    // of the pairing: watch from before it. The bus keeps the order.
    bluez.call("/", "org.bluez.Mock", "AddAdapter", {"hci0", "Laptop"});
    bluez.call("/", "org.bluez.Mock", "AddDevice", {"hci0", kAddress, "Słuchawki"});
    // The major class is bits 8 to 12 of the class: 0x240418 shifted right by 8 is 0x2404, and its
    // low five bits give 4.
    bluez.call("/", "org.bluez.Mock", "PairDevice", {"hci0", kAddress, 0x240418});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !devices.pairedDevices().isEmpty(); }, 5000));
    const BluetoothDevice paired = devices.pairedDevices().first();
    EXPECT_EQ(paired.address, kAddress);
    EXPECT_EQ(paired.name, "Słuchawki");
    EXPECT_EQ(paired.majorClass(), 4);
    EXPECT_EQ(paired.productId, 0x1200);  // from the template's modalias
    EXPECT_FALSE(paired.connected);

    QSignalSpy connected(&devices, &BluetoothDevices::deviceConnected);
    QSignalSpy disconnected(&devices, &BluetoothDevices::deviceDisconnected);
    bluez.call("/", "org.bluez.Mock", "ConnectDevice", {"hci0", kAddress});
    ASSERT_TRUE(connected.wait(5000));
    EXPECT_EQ(connected.first().first().value<BluetoothDevice>().address, kAddress);
    // The list must already show the new state when the signal has been heard.
    EXPECT_TRUE(devices.pairedDevices().first().connected);
    bluez.call("/", "org.bluez.Mock", "DisconnectDevice", {"hci0", kAddress});
    ASSERT_TRUE(disconnected.wait(5000));
    EXPECT_FALSE(devices.pairedDevices().first().connected);
}

}  // namespace

/*
 * Builds small folders shaped like sysfs USB device entries in a temporary directory and checks
 * what SysfsUsbDevice::read returns for a full device, for one with a single attribute and for a
 * path that does not exist.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/linux/SysfsUsbDevice.h"
#include "support/FixtureTree.h"

namespace {

TEST(SysfsUsbDeviceTest, ReadsDescriptorsAndInterfaces) {
    QTemporaryDir root;
    const QString dev = root.filePath("1-2");
    writeFixtureFile(dev + "/product", "USB Receiver\n");
    writeFixtureFile(dev + "/manufacturer", "Logitech\n");
    writeFixtureFile(dev + "/idVendor", "046d\n");
    writeFixtureFile(dev + "/bDeviceClass", "00\n");
    writeFixtureFile(dev + "/speed", "1.5\n");
    writeFixtureFile(dev + "/1-2:1.0/bInterfaceClass", "03\n");
    writeFixtureFile(dev + "/1-2:1.0/bInterfaceSubClass", "01\n");
    writeFixtureFile(dev + "/1-2:1.0/bInterfaceProtocol", "02\n");
    // This interface has a class file and nothing else, so its subclass and protocol are expected
    // as 0: hex e0 gives {224, 0, 0}.
    writeFixtureFile(dev + "/1-2:1.1/bInterfaceClass", "e0\n");
    writeFixtureFile(dev + "/power/control", "auto\n");

    const auto props = SysfsUsbDevice::read(dev);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->product, "USB Receiver");
    EXPECT_EQ(props->vendorName, "Logitech");
    EXPECT_EQ(props->vendorId, 0x046d);
    EXPECT_EQ(props->deviceClass, 0);
    // The speed file counts megabits per second and the result bits: "1.5" becomes 1,500,000.
    EXPECT_EQ(props->linkSpeed, 1'500'000);
    EXPECT_EQ(props->interfaces, (QList<UsbInterface>{{3, 1, 2}, {224, 0, 0}}));
}

TEST(SysfsUsbDeviceTest, MissingAttributesAreAbsentAndAGoneDeviceIsNone) {
    QTemporaryDir root;
    const QString dev = root.filePath("3-1");
    writeFixtureFile(dev + "/idVendor", "05ac\n");
    const auto props = SysfsUsbDevice::read(dev);
    ASSERT_TRUE(props);
    // The ID is hexadecimal without a prefix: 05ac is 5 * 256 + 10 * 16 + 12 = 1452.
    EXPECT_EQ(props->vendorId, 1452);
    EXPECT_FALSE(props->product);
    EXPECT_FALSE(props->linkSpeed);
    EXPECT_TRUE(props->interfaces.isEmpty());
    EXPECT_FALSE(SysfsUsbDevice::read(root.filePath("3-9")));
}

}  // namespace

/*
 * Checks how USB descriptors and screens become device cards. The first half calls DeviceMonitor's
 * static functions, which sort a device into a category and build its name and detail text. The
 * second half starts the shared monitor on a FakePlatform, plugs and unplugs devices or swaps the
 * list of screens, and reads the resulting card from ActivityCenter. What was attached or set
 * before start() counts as already present, so the place of the start() call in a test matters.
 */
#include <gtest/gtest.h>

#include "activities/ActivityCenter.h"
#include "activities/DeviceMonitor.h"
#include "core/Accent.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

using C = DeviceInfo::Category;

// Interfaces are triples of class, subclass and protocol, so {8, 6, 80} is mass storage and {3, 1,
// 1} a boot keyboard. A device class of 0 leaves the kind of device to its interfaces.
UsbDeviceProperties usb(const QString& vendor, const QString& product,
                        QList<UsbInterface> interfaces = {}, int vendorId = 0x1234,
                        int deviceClass = 0) {
    UsbDeviceProperties p;
    p.vendorName = vendor;
    p.product = product;
    p.vendorId = vendorId;
    p.deviceClass = deviceClass;
    p.interfaces = std::move(interfaces);
    return p;
}

// An empty category means that classify() must return nothing, as for storage and hubs.
struct ClassifyCase {
    const char* name;
    UsbDeviceProperties properties;
    std::optional<C> category;
};

class ClassifyTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTest, Category) {
    const auto info = DeviceMonitor::classify(GetParam().properties);
    // Both sides must agree on having a value before either is dereferenced; a case that expects
    // none ends here.
    ASSERT_EQ(info.has_value(), GetParam().category.has_value());
    if (info) {
        EXPECT_EQ(info->category, *GetParam().category);
    }
}

// Many cases differ in one detail to pin down which rule wins. Storage beats the other interfaces
// of a card reader. {6, 1, 1} alone is a camera, but a name such as "Pixel 8" makes it a phone.
// The YubiKey has the interface of a boot keyboard and is still a security key. MIDI with audio
// streaming, {1, 3, 0} and {1, 2, 0}, is audio, unless the name says headset. "LAN" in a name
// counts as network only together with the CDC interface {2, 6, 0}.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, ClassifyTest,
    ::testing::Values(
        ClassifyCase{"mass_storage", usb("SanDisk", "Ultra", {{8, 6, 80}}), std::nullopt},
        ClassifyCase{"card_reader_with_storage",
                     usb("Realtek", "Card Reader", {{3, 0, 0}, {8, 6, 80}}), std::nullopt},
        ClassifyCase{"hub_class", usb("", "USB2.0 Hub", {}, 0x05e3, 9), std::nullopt},
        ClassifyCase{"hub_interfaces_only", usb("", "Hub", {{9, 0, 0}}), std::nullopt},
        ClassifyCase{"iphone", usb("Apple Inc.", "iPhone", {{6, 1, 1}}, 1452), C::iphone},
        ClassifyCase{"apple_watch", usb("Apple Inc.", "Watch", {}, 1452), C::iphone},
        ClassifyCase{"other_watch", usb("Garmin", "Watch", {}), C::generic},
        ClassifyCase{"android", usb("Google", "Pixel 8", {{6, 1, 1}}), C::phone},
        ClassifyCase{"ptp_phone", usb("Nokia", "Phone", {{6, 1, 1}}), C::phone},
        ClassifyCase{"yubikey", usb("Yubico", "YubiKey OTP+FIDO", {{3, 1, 1}}), C::security},
        ClassifyCase{"gamepad",
                     usb("Sony", "DualSense Wireless Controller", {{1, 1, 0}, {3, 0, 0}}),
                     C::gamepad},
        ClassifyCase{"midi", usb("Akai", "MPK mini", {{1, 1, 0}, {1, 3, 0}}), C::midi},
        ClassifyCase{"midi_with_audio_streaming",
                     usb("Roland", "Interface", {{1, 3, 0}, {1, 2, 0}}), C::audio},
        ClassifyCase{"midi_and_audio_headset", usb("Logi", "USB Headset", {{1, 3, 0}, {1, 2, 0}}),
                     C::headset},
        ClassifyCase{"webcam", usb("Logitech", "C920", {{14, 1, 0}, {1, 1, 0}}), C::webcam},
        ClassifyCase{"microphone", usb("Blue", "Yeti Stereo", {{1, 1, 0}}), C::microphone},
        ClassifyCase{"camera", usb("Canon", "EOS", {{6, 1, 1}}), C::camera},
        ClassifyCase{"printer", usb("HP", "LaserJet", {{7, 1, 2}}), C::printer},
        ClassifyCase{"boot_keyboard", usb("Cherry", "G80", {{3, 1, 1}}), C::keyboard},
        ClassifyCase{"boot_mouse", usb("Logitech", "G Pro", {{3, 1, 2}}), C::mouse},
        ClassifyCase{"bluetooth_class", usb("Intel", "AX201", {{224, 1, 1}}), C::bluetooth},
        ClassifyCase{"ethernet", usb("ASIX", "AX88179 Gigabit Ethernet", {{255, 0, 0}}),
                     C::network},
        ClassifyCase{"cdc_lan", usb("Realtek", "USB 10/100/1000 LAN", {{2, 6, 0}}), C::network},
        ClassifyCase{"lan_without_cdc", usb("Realtek", "USB 10/100/1000 LAN", {{255, 0, 0}}),
                     C::generic},
        ClassifyCase{"cdc_serial", usb("STMicro", "Virtual COM", {{2, 2, 1}, {10, 0, 0}}),
                     C::serial},
        ClassifyCase{"ch340", usb("QinHeng", "CH340", {{255, 1, 2}}), C::serial},
        ClassifyCase{"charger", usb("Anker", "PowerPort", {}), C::charger},
        ClassifyCase{"generic", usb("", "", {{255, 0, 0}}), C::generic}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceMonitorTest, NamesFallBackToVendorThenCategoryAndAreTrimmedOfBlanks) {
    // The product is only blanks and counts as empty after trimming, so the vendor, trimmed as
    // well, becomes the name.
    EXPECT_EQ(DeviceMonitor::classify(usb(" \tLogitech ", "  "))->name, "Logitech");
    const auto unnamed = DeviceMonitor::classify(usb("", "", {{255, 0, 0}}));
    EXPECT_EQ(unnamed->name, "Urządzenie USB");
    EXPECT_EQ(unnamed->vendor, "");
}

// From a thousand million bits per second the text uses Gb/s and keeps a decimal where there is
// one, as in 2.5. Below that the number is cut, not rounded: 1,500,000 gives 1 Mb/s. A speed of 0
// is treated like an unknown one.
TEST(DeviceMonitorTest, LinkSpeedTexts) {
    const std::pair<std::optional<qint64>, std::optional<QString>> cases[] = {
        {480'000'000, "USB 480 Mb/s"},
        {5'000'000'000, "USB 5 Gb/s"},
        {2'500'000'000, "USB 2.5 Gb/s"},
        {1'500'000, "USB 1 Mb/s"},
        {0, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [speed, text] : cases) EXPECT_EQ(DeviceMonitor::linkSpeedDetail(speed), text);
}

TEST(DeviceMonitorTest, DisplayDetail) {
    ScreenInfo screen;
    screen.pixelSize = QSize(2560, 1440);
    // 59.94 is rounded to 60. A rate of 0 drops only that part of the text, while an invalid size,
    // which is what QSize() makes, leaves no detail at all.
    screen.refreshRate = 59.94;
    EXPECT_EQ(DeviceMonitor::displayDetail(screen), "2560 × 1440 · 60 Hz");
    screen.refreshRate = 0;
    EXPECT_EQ(DeviceMonitor::displayDetail(screen), "2560 × 1440");
    screen.pixelSize = QSize();
    EXPECT_EQ(DeviceMonitor::displayDetail(screen), std::nullopt);
}

class DeviceMonitorFlowTest : public ::testing::Test {
protected:
    FakePlatform platform;
    // Taken after platform has been built, since members are initialised in order of declaration.
    ActivityCenter& center = ActivityCenter::shared();
    const UsbDeviceProperties keyboard = usb("Cherry", "G80", {{3, 1, 1}});

    // Returns a copy, and is empty both when there is no activity and when the activity carries no
    // device.
    std::optional<DeviceInfo> shownDevice() const {
        return center.current() ? center.current()->device : std::nullopt;
    }
};

// The keyboard is attached before start(), so it is recorded without a card. Its removal can still
// be named, because the record holds what the device was, and that card lasts 2.5 s.
TEST_F(DeviceMonitorFlowTest, DevicesPresentAtStartAreQuietUntilUnplugged) {
    platform.usb.attach("/sys/usb1/1-1", keyboard);
    DeviceMonitor::shared().start();
    platform.clock.advance(1);
    EXPECT_FALSE(center.current());
    platform.usb.unplug("/sys/usb1/1-1");
    ASSERT_TRUE(shownDevice());
    EXPECT_FALSE(shownDevice()->connected);
    EXPECT_EQ(center.current()->icon, "keyboard.fill");
    platform.clock.advance(2.5);
    EXPECT_FALSE(center.current());
}

// The steps close in on two limits: the card appears at 0.89 + 0.01 = 0.9 s and goes 4.49 + 0.01 =
// 4.5 s later.
TEST_F(DeviceMonitorFlowTest, PluggedDeviceIsAnnouncedAfterTheWait) {
    DeviceMonitor::shared().start();
    platform.usb.plug("/sys/usb1/1-2", keyboard);
    platform.clock.advance(0.89);
    EXPECT_FALSE(center.current());
    platform.clock.advance(0.01);
    ASSERT_TRUE(shownDevice());
    EXPECT_TRUE(shownDevice()->connected);
    EXPECT_EQ(center.current()->title, "G80");
    EXPECT_EQ(center.current()->tint, Accent::accentColor());
    platform.clock.advance(4.49);
    EXPECT_TRUE(center.current());
    platform.clock.advance(0.01);
    EXPECT_FALSE(center.current());
}

TEST_F(DeviceMonitorFlowTest, DeviceUnpluggedDuringTheWaitIsNeverAnnounced) {
    DeviceMonitor::shared().start();
    // The fake keeps answering for the id, as a slow-to-vanish device might.
    platform.usb.plug("/sys/usb1/1-3", keyboard);
    platform.clock.advance(0.5);
    // Sends the signal alone, so the fake still lists the device when the 0.9 s are over. Silence
    // therefore shows that the removal ended the wait, not that a lookup failed.
    emit platform.usb.removed("/sys/usb1/1-3");
    platform.clock.advance(1);
    EXPECT_FALSE(center.current());
    // A device that was never announced is not recorded either, so its removal stays silent too.
    platform.usb.unplug("/sys/usb1/1-3");
    EXPECT_FALSE(center.current());
}

TEST_F(DeviceMonitorFlowTest, StorageIsNeitherAnnouncedNorRemembered) {
    DeviceMonitor::shared().start();
    platform.usb.plug("/sys/usb1/1-4", usb("SanDisk", "Ultra", {{8, 6, 80}}));
    platform.clock.advance(1);
    // A remembered device would show a removal card here, which is how the test sees that nothing
    // was kept.
    platform.usb.unplug("/sys/usb1/1-4");
    EXPECT_FALSE(center.current());
}

TEST_F(DeviceMonitorFlowTest, SwitchedOffStillRecords) {
    platform.defaults.setValue("activity.usb", false);
    DeviceMonitor::shared().start();
    platform.usb.plug("/sys/usb1/1-5", keyboard);
    // The wait runs out while the switch is off. The device is recorded all the same, or the later
    // unplug would have nothing to show.
    platform.clock.advance(1);
    EXPECT_FALSE(center.current());
    platform.defaults.setValue("activity.usb", "no");  // not a Boolean: on
    platform.usb.unplug("/sys/usb1/1-5");
    ASSERT_TRUE(shownDevice());
    EXPECT_FALSE(shownDevice()->connected);
}

TEST_F(DeviceMonitorFlowTest, NoWatchingWhenDevicesCannotBeWatched) {
    platform.usb.canStart = false;
    DeviceMonitor::shared().start();
    platform.usb.plug("/sys/usb1/1-6", keyboard);
    // Screens are changed as well, because a monitor that cannot watch USB devices must not report
    // displays either.
    platform.screens.setScreens({FakeScreens::plainScreen(1), FakeScreens::plainScreen(2)});
    platform.clock.advance(1);
    EXPECT_FALSE(center.current());
}

ScreenInfo external(quint32 id, const QString& name) {
    ScreenInfo screen = FakeScreens::plainScreen(id);
    screen.localizedName = name;
    screen.pixelSize = QSize(2560, 1440);
    screen.refreshRate = 60;
    return screen;
}

TEST_F(DeviceMonitorFlowTest, DisplaysComeAndGoButTheBuiltInPanelIsIgnored) {
    ScreenInfo panel = FakeScreens::plainScreen(1);
    panel.builtIn = true;
    platform.screens.setScreens({panel});
    DeviceMonitor::shared().start();
    platform.screens.setScreens({panel, external(2, "DELL U2720Q")});
    ASSERT_TRUE(shownDevice());
    EXPECT_EQ(*shownDevice(),
              (DeviceInfo{"DELL U2720Q", "", C::display, "2560 × 1440 · 60 Hz", true}));
    EXPECT_EQ(center.current()->icon, "display");
    // Lets the display's card run out, so that the next check can only be about the panel.
    platform.clock.advance(4.5);
    platform.screens.setScreens({external(2, "DELL U2720Q")});  // lid closed
    EXPECT_FALSE(center.current());
    // The screen is gone by now, so the removal card takes the name from the record and carries no
    // detail.
    platform.screens.setScreens({});
    EXPECT_EQ(*shownDevice(), (DeviceInfo{"DELL U2720Q", "", C::display, std::nullopt, false}));
}

TEST_F(DeviceMonitorFlowTest, SwappedDisplayShowsTheNewOne) {
    platform.screens.setScreens({external(2, "DELL U2720Q")});
    DeviceMonitor::shared().start();
    // One change takes away screen 2 and adds screen 3. Both could be announced, and the new
    // display has to be the one left showing.
    platform.screens.setScreens({external(3, "LG UltraFine")});
    ASSERT_TRUE(shownDevice());
    EXPECT_EQ(shownDevice()->name, "LG UltraFine");
    EXPECT_TRUE(shownDevice()->connected);
}

}  // namespace

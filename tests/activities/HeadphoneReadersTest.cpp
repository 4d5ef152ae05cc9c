/*
 * Checks how a headphone model is decided, how missing battery levels are filled from a list of
 * named power readings, and how a paired device is found by its address. The first two work only
 * on values handed to them. The last goes through the paired list of a FakePlatform, which
 * readDevice and readPowerSources reach without being given it, so the list must be filled before
 * they are called.
 */
#include <gtest/gtest.h>

#include "activities/HeadphoneReaders.h"
#include "fakes/FakePlatform.h"

namespace {

using HeadphoneReaders::PowerReading;

TEST(HeadphoneReadersTest, DetectsModelsByProductIdThenName) {
    struct Case {
        std::optional<int> product;
        const char* name;
        std::optional<QString> minor;
        HeadphoneModel model;
    };
    // "Kitchen" hints at no model, so those rows isolate the other inputs: product 0x2014 alone
    // gives airpodsPro, and minor type "Speaker" gives speaker. Lower-case "speaker" is not
    // recognised and ends as genericHeadphones.
    const Case cases[] = {
        {0x2014, "Kitchen", std::nullopt, HeadphoneModel::airpodsPro},
        {0x2004, "Sport Buds", std::nullopt, HeadphoneModel::genericEarbuds},
        {std::nullopt, "My AirPods Max", std::nullopt, HeadphoneModel::airpodsMax},
        {std::nullopt, "AirPods Pro", std::nullopt, HeadphoneModel::airpodsPro},
        {std::nullopt, "Flip 6", std::nullopt, HeadphoneModel::speaker},
        {std::nullopt, "Studio Wireless", std::nullopt, HeadphoneModel::genericHeadphones},
        {std::nullopt, "Kitchen", QString("Speaker"), HeadphoneModel::speaker},
        {std::nullopt, "Kitchen", QString("speaker"), HeadphoneModel::genericHeadphones},
        {0x202D, "", std::nullopt, HeadphoneModel::airpodsMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeadphoneReaders::detect(c.product, c.name, c.minor), c.model) << c.name;
}

TEST(HeadphoneReadersTest, FillsOnlyMissingBatteries) {
    // The case reading stands first and, ignoring letter case, contains the headphones' name.
    // Taking the first match would give the buds 40 instead of 90.
    const QList<PowerReading> sources{{"airpods pro case", 40}, {"AirPods Pro", 90}, {"Other", 10}};
    HeadphoneInfo pods;
    pods.name = "AirPods Pro";
    pods.model = HeadphoneModel::airpodsPro;
    HeadphoneInfo filled = HeadphoneReaders::fillFromPowerSources(pods, sources);
    EXPECT_EQ(filled.left, 90);
    EXPECT_EQ(filled.right, 90);
    EXPECT_EQ(filled.chargingCase, 40);
    EXPECT_FALSE(filled.main);

    pods.left = 55;
    filled = HeadphoneReaders::fillFromPowerSources(pods, sources);
    EXPECT_EQ(filled.left, 55);
    EXPECT_FALSE(filled.right);  // only when both are missing

    // The copy still has left = 55 from above, so it is reset first. With one battery for the
    // whole headphone, the 90 goes to main and the case reading is left unused.
    HeadphoneInfo max = pods;
    max.left.reset();
    max.model = HeadphoneModel::airpodsMax;
    filled = HeadphoneReaders::fillFromPowerSources(max, sources);
    EXPECT_EQ(filled.main, 90);
    EXPECT_FALSE(filled.chargingCase);

    const HeadphoneInfo nameless;
    EXPECT_EQ(HeadphoneReaders::fillFromPowerSources(nameless, sources), nameless);
}

TEST(HeadphoneReadersTest, ReadsPairedDevicesByAnyAddressSpelling) {
    FakePlatform platform;
    BluetoothDevice speaker;
    speaker.address = "AA:BB:CC:DD:EE:FF";
    speaker.name = "Kitchen";
    speaker.deviceClass = 0x240414;  // audio/video, loudspeaker
    speaker.battery = 70;
    speaker.connected = true;
    platform.bluetooth.paired = {speaker};
    for (const char* spelling : {"aa-bb-cc-dd-ee-ff", "AABBCCDDEEFF", "AA:BB:CC:DD:EE:FF"}) {
        const auto info = HeadphoneReaders::readDevice(spelling);
        ASSERT_TRUE(info) << spelling;
        // Derived from deviceClass: in 0x240414 bits 8-12 are 4 (audio/video) and bits 2-7 are 5
        // (loudspeaker).
        EXPECT_EQ(info->minorType, QString("Speaker"));
        EXPECT_EQ(info->model, HeadphoneModel::speaker);
    }
    EXPECT_FALSE(HeadphoneReaders::readDevice("11:22:33:44:55:66"));
    ASSERT_EQ(HeadphoneReaders::readPowerSources().size(), 1);
    EXPECT_EQ(HeadphoneReaders::readPowerSources()[0].percent, 70);
}

}  // namespace

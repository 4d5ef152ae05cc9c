/*
 * Builds headphone records from the paired Bluetooth devices. readDevice finds a device by address
 * and sets its name, kind and model but no battery levels; those come from fillFromPowerSources,
 * which matches readings to the record by name. The functions keep no state between calls, and the
 * device list is read anew each time. Only the product table is kept, built on first use.
 */
#include "activities/HeadphoneReaders.h"

#include <QHash>

#include "platform/BluetoothDevices.h"
#include "platform/Platform.h"

namespace HeadphoneReaders {

namespace {

const QHash<int, HeadphoneModel>& productTable() {
    using M = HeadphoneModel;
    static const QHash<int, HeadphoneModel> table{
        {0x2002, M::airpods},         {0x200F, M::airpods},         {0x2013, M::airpods3},
        {0x2019, M::airpods4},        {0x201B, M::airpods4},        {0x200E, M::airpodsPro},
        {0x2014, M::airpodsPro},      {0x2024, M::airpodsPro},      {0x2027, M::airpodsPro},
        {0x200A, M::airpodsMax},      {0x201F, M::airpodsMax},      {0x202D, M::airpodsMax},
        {0x2006, M::beatsHeadphones}, {0x2009, M::beatsHeadphones}, {0x200C, M::beatsHeadphones},
        {0x2017, M::beatsHeadphones}, {0x2025, M::beatsHeadphones}, {0x2005, M::beatsEarphones},
        {0x2010, M::beatsEarphones},  {0x2003, M::powerbeats},      {0x200D, M::powerbeats},
        {0x201D, M::powerbeats},      {0x200B, M::powerbeatsPro},   {0x2011, M::studioBuds},
        {0x2016, M::studioBuds},      {0x2012, M::fitPro},          {0x2026, M::soloBuds},
    };
    return table;
}

bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.contains(QLatin1String(word))) return true;
    return false;
}

// Keeps just the lower-cased hex digits, so "AA:BB" and "aa-bb" both become "aabb" and compare
// equal.
QString normalisedAddress(const QString& address) {
    QString hex;
    for (QChar c : address.toLower())
        if (c.isDigit() || (c >= 'a' && c <= 'f')) hex.append(c);
    return hex;
}

}  // namespace

// A product id found in the table decides alone; an unknown or absent id falls through to the name
// and then the minor type.
HeadphoneModel detect(std::optional<int> productId, const QString& name,
                      const std::optional<QString>& minorType) {
    if (productId) {
        const auto it = productTable().constFind(*productId);
        if (it != productTable().constEnd()) return *it;
    }
    const QString lower = name.toLower();
    // The longer AirPods names must come before plain "airpods", which they also contain.
    if (lower.contains("airpods max")) return HeadphoneModel::airpodsMax;
    if (lower.contains("airpods pro")) return HeadphoneModel::airpodsPro;
    if (lower.contains("airpods")) return HeadphoneModel::airpods;
    // Speaker words are tested before earbud words, so a name holding both "charge" and "bud"
    // counts as a speaker. An absent minor type never equals "Speaker".
    if (minorType == QString("Speaker") || containsAny(lower, {"speaker", "flip", "charge"}))
        return HeadphoneModel::speaker;
    if (containsAny(lower, {"bud", "pods", "earbud", "tws"})) return HeadphoneModel::genericEarbuds;
    return HeadphoneModel::genericHeadphones;
}

std::optional<QString> minorType(const BluetoothDevice& device) {
    constexpr int kAudioVideo = 4;
    constexpr int kPeripheral = 5;
    const int minor = device.minorClass();
    if (device.majorClass() == kAudioVideo) {
        switch (minor) {
            case 1:  // wearable headset
            case 2:  // hands-free
                return QString("Headset");
            case 6:
                return QString("Headphones");
            case 5:   // loudspeaker
            case 7:   // portable audio
            case 10:  // hi-fi audio
                return QString("Speaker");
            default:
                return std::nullopt;
        }
    }
    if (device.majorClass() == kPeripheral) {
        // A minor class of 0x10 gives 1, 0x20 gives 2 and 0x30 gives 3, the keyboard and pointer
        // combination, reported here as a keyboard. A kind of 0 falls through to none.
        const int kind = (minor >> 4) & 0x3;  // bits 6–7 of the class
        if (kind == 1 || kind == 3) return QString("Keyboard");
        if (kind == 2) return QString("Mouse");
    }
    return std::nullopt;
}

std::optional<HeadphoneInfo> readDevice(const QString& address) {
    const QString wanted = normalisedAddress(address);
    // An address without hex digits would otherwise match any device whose own address normalises
    // to nothing.
    if (wanted.isEmpty()) return std::nullopt;
    for (const BluetoothDevice& device : Platform::get<BluetoothDevices>().pairedDevices()) {
        if (normalisedAddress(device.address) != wanted) continue;
        HeadphoneInfo info;
        info.name = device.name;
        info.minorType = minorType(device);
        info.model = detect(device.productId, device.name, info.minorType);
        return info;
    }
    return std::nullopt;
}

QList<PowerReading> readPowerSources() {
    QList<PowerReading> readings;
    // Readings are matched by name later, so unnamed devices are left out. Levels are clamped, so
    // 120 is reported as 100.
    for (const BluetoothDevice& device : Platform::get<BluetoothDevices>().pairedDevices())
        if (device.connected && device.battery && !device.name.isEmpty())
            readings.append({device.name, std::clamp(*device.battery, 0, 100)});
    return readings;
}

HeadphoneInfo fillFromPowerSources(const HeadphoneInfo& info) {
    return fillFromPowerSources(info, readPowerSources());
}

// For earbuds named "Buds", the sources "Buds" at 80 and "Buds Case" at 60 give left and right 80
// and case 60. Names are compared without regard to case, and the first matching source wins
// because a filled field is not written again.
HeadphoneInfo fillFromPowerSources(const HeadphoneInfo& info, const QList<PowerReading>& sources) {
    const QString name = info.name.toLower();
    // Every string contains the empty string, so a nameless record would take a stranger's level
    // as its case.
    if (name.isEmpty()) return info;
    const bool single = HeadphoneModels::isSingleBattery(info.model);
    HeadphoneInfo filled = info;
    for (const PowerReading& source : sources) {
        const QString sourceName = source.name.toLower();
        if (sourceName == name) {
            if (single && !filled.main) filled.main = source.percent;
            // One reading stands for both earbuds, and it is used only if neither side is known; a
            // single known side leaves the other absent.
            if (!single && !filled.left && !filled.right)
                filled.left = filled.right = source.percent;
        } else if (!filled.chargingCase && !single && sourceName.contains(name)) {
            // A longer source name that contains the device's name is taken as the charging case,
            // for models that have one.
            filled.chargingCase = source.percent;
        }
    }
    return filled;
}

}  // namespace HeadphoneReaders

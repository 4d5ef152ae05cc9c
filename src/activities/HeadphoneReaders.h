#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "activities/HeadphoneInfo.h"

struct BluetoothDevice;

// Fill headphone records from what the Bluetooth devices report: the model,
// the kind of device and the battery levels.
namespace HeadphoneReaders {

struct PowerReading {
    QString name;
    int percent = 0;
};

HeadphoneModel detect(std::optional<int> productId, const QString& name,
                      const std::optional<QString>& minorType);

// The device kind named after its class ("Headphones", "Speaker", "Headset",
// "Keyboard", "Mouse"), or none.
std::optional<QString> minorType(const BluetoothDevice& device);

// The record of the paired device with this address (written with colons,
// dashes or neither, in any case), or none.
std::optional<HeadphoneInfo> readDevice(const QString& address);

// Battery levels of the connected Bluetooth devices, by device name.
QList<PowerReading> readPowerSources();

// A copy with the absent battery fields filled from the power sources;
// known fields never change.
HeadphoneInfo fillFromPowerSources(const HeadphoneInfo& info);
HeadphoneInfo fillFromPowerSources(const HeadphoneInfo& info, const QList<PowerReading>& sources);

}  // namespace HeadphoneReaders

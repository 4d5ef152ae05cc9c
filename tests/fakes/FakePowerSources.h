/*
 * Answers from public fields that tests set; assigning a field emits nothing, while setMacBattery
 * signals as well.
 */
#pragma once

#include "platform/PowerSources.h"

class FakePowerSources : public PowerSources {
    Q_OBJECT
public:
    std::optional<QList<PowerSourceDescription>> snapshot() const override { return sources; }
    QList<PeripheralBattery> peripherals() const override { return peripheralBatteries; }

    // One internal battery at `percent`, on mains or not.
    void setMacBattery(int percent, bool onMains);

    // An empty list is still a reading; nullopt gives a snapshot without one.
    std::optional<QList<PowerSourceDescription>> sources = QList<PowerSourceDescription>{};
    QList<PeripheralBattery> peripheralBatteries;
};

/*
 * Replaces the whole source list with one battery, then signals.
 */
#include "fakes/FakePowerSources.h"

void FakePowerSources::setMacBattery(int percent, bool onMains) {
    PowerSourceDescription battery;
    battery.type = PowerSourceDescription::Type::internalBattery;
    battery.name = "BAT0";
    battery.currentCapacity = percent;
    // With a full capacity of 100, `percent` serves directly as the current capacity.
    battery.maxCapacity = 100;
    battery.onMains = onMains;
    sources = QList<PowerSourceDescription>{battery};
    emit changed();
}

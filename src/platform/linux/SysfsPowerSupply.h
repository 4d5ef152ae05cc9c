#pragma once

#include "platform/PowerSources.h"

// Power sources read from a /sys/class/power_supply folder.
class SysfsPowerSupply {
public:
    explicit SysfsPowerSupply(QString root = QStringLiteral("/sys/class/power_supply"));

    std::optional<QList<PowerSourceDescription>> snapshot() const;
    QList<PeripheralBattery> peripherals() const;

private:
    QString m_root;
};

#pragma once

#include "platform/SystemSensors.h"

// Reads /proc/stat, /proc/meminfo, the hwmon sensors of the processor
// (k10temp, coretemp, zenpower) and the batteries' temperatures under /sys.
class ProcSystemSensors : public SystemSensors {
public:
    explicit ProcSystemSensors(QString procRoot = QStringLiteral("/proc"),
                               QString sysRoot = QStringLiteral("/sys"));

    std::optional<CpuTicks> cpuTicks() const override;
    std::optional<double> memoryFraction() const override;
    QList<TemperatureSensor> temperatureSensors() const override;
    std::optional<double> temperature(const TemperatureSensor& sensor) const override;

private:
    QString m_proc;
    QString m_sys;
};

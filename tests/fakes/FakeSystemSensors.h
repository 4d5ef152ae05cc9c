/*
 * Answers sensor queries from public fields that a test sets directly or, for temperatures,
 * through `addSensor`.
 */
#pragma once

#include <QMap>

#include "platform/SystemSensors.h"

class FakeSystemSensors : public SystemSensors {
public:
    std::optional<CpuTicks> cpuTicks() const override { return ticks; }
    std::optional<double> memoryFraction() const override { return memory; }
    QList<TemperatureSensor> temperatureSensors() const override { return sensors; }
    std::optional<double> temperature(const TemperatureSensor& sensor) const override;

    // Adds a sensor of `kind` reading `celsius`.
    void addSensor(TemperatureSensor::Kind kind, double celsius);

    // Empty until the test sets it, so the query has no value by default.
    std::optional<CpuTicks> ticks;
    std::optional<double> memory;
    QList<TemperatureSensor> sensors;
    // Keyed by sensor id; a listed sensor without an entry here has no reading.
    QMap<QString, double> readings;
};

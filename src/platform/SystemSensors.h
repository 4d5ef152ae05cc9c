#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// Processor time counters since boot, in ticks.
struct CpuTicks {
    double busy = 0;
    double total = 0;
};

// A temperature sensor the machine exposes.
struct TemperatureSensor {
    enum class Kind { processorDie, battery };
    Kind kind = Kind::processorDie;
    QString id;
    bool operator==(const TemperatureSensor&) const = default;
};

// Processor load, memory use and temperature sensors. Every read is a few
// small file reads; a failed read gives none.
class SystemSensors {
public:
    virtual ~SystemSensors() = default;
    static std::unique_ptr<SystemSensors> createDefault();

    virtual std::optional<CpuTicks> cpuTicks() const = 0;
    // Physical memory in use, 0…1.
    virtual std::optional<double> memoryFraction() const = 0;
    // Found once; the list does not change while the process runs.
    virtual QList<TemperatureSensor> temperatureSensors() const = 0;
    // Degrees Celsius.
    virtual std::optional<double> temperature(const TemperatureSensor& sensor) const = 0;
};

/*
 * Sorts the system's temperature sensors into two lists once, in create(), and reads whichever
 * list the caller passes to read().
 */
#include "activities/CPUTemperature.h"

#include "platform/Platform.h"

CPUTemperature CPUTemperature::create() {
    CPUTemperature thermometer;
    for (const TemperatureSensor& sensor : Platform::get<SystemSensors>().temperatureSensors()) {
        // Every kind other than processorDie lands in the battery list, so a new kind would too.
        if (sensor.kind == TemperatureSensor::Kind::processorDie)
            thermometer.m_sensors.append(sensor);
        else
            thermometer.m_batterySensors.append(sensor);
    }
    return thermometer;
}

// Dropped sensors leave no gap, so the result can be shorter than `sensors`, or empty, and indexes
// need not match.
QList<double> CPUTemperature::read(const QList<TemperatureSensor>& sensors) {
    QList<double> readings;
    const auto& source = Platform::get<SystemSensors>();
    for (const TemperatureSensor& sensor : sensors) {
        const auto value = source.temperature(sensor);
        // NaN fails both comparisons and is dropped too.
        if (value && *value >= 5 && *value <= 130) readings.append(*value);
    }
    return readings;
}

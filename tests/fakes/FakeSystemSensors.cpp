/*
 * Reads temperatures from a map keyed by sensor id, which `addSensor` fills together with the
 * sensor list.
 */
#include "fakes/FakeSystemSensors.h"

std::optional<double> FakeSystemSensors::temperature(const TemperatureSensor& sensor) const {
    const auto it = readings.find(sensor.id);
    if (it == readings.end()) return std::nullopt;
    return *it;
}

void FakeSystemSensors::addSensor(TemperatureSensor::Kind kind, double celsius) {
    // The list size before the append gives "0", "1" and so on.
    const QString id = QString::number(sensors.size());
    sensors.append({kind, id});
    readings.insert(id, celsius);
}

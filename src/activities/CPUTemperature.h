#pragma once

#include <QList>

#include "platform/SystemSensors.h"

// The machine's processor-die and battery temperature sensors, found once.
class CPUTemperature {
public:
    static CPUTemperature create();

    const QList<TemperatureSensor>& sensors() const { return m_sensors; }
    const QList<TemperatureSensor>& batterySensors() const { return m_batterySensors; }

    // Readings in list order, without the implausible ones (outside 5–130 °C).
    static QList<double> read(const QList<TemperatureSensor>& sensors);

private:
    QList<TemperatureSensor> m_sensors;
    QList<TemperatureSensor> m_batterySensors;
};

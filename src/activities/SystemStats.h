/*
 * Declares the shared sampler that views read through properties. Callers pair start() with
 * stop(); in between, a timer drives sample(), which refreshes the members behind the getters. All
 * properties share one notification, so a binding to any of them is evaluated again after each
 * sample. Readings that may be missing are optional in C++ and reach QML as an invalid QVariant.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QVariant>
#include <optional>

#include "activities/CPUTemperature.h"
#include "platform/SystemSensors.h"

class PlatformTimer;

// Samples processor load, memory, the internal battery and temperatures
// every 2 s while at least one view shows them.
class SystemStats : public QObject {
    Q_OBJECT
    Q_PROPERTY(double cpu READ cpu NOTIFY changed)
    Q_PROPERTY(double memory READ memory NOTIFY changed)
    Q_PROPERTY(QList<double> cpuHistory READ cpuHistory NOTIFY changed)
    Q_PROPERTY(QList<double> memoryHistory READ memoryHistory NOTIFY changed)
    Q_PROPERTY(QVariant battery READ batteryValue NOTIFY changed)
    Q_PROPERTY(bool charging READ charging NOTIFY changed)
    Q_PROPERTY(QVariant cpuTemperature READ cpuTemperatureValue NOTIFY changed)
    Q_PROPERTY(QVariant batteryTemperature READ batteryTemperatureValue NOTIFY changed)
public:
    static SystemStats& shared();

    // Registers a user; the first one starts the sampling.
    Q_INVOKABLE void start();
    // Unregisters a user; the last one stops the sampling.
    Q_INVOKABLE void stop();
    // Can also be called directly; each call adds one entry to both histories, whatever the time
    // since the last.
    void sample();

    int users() const { return m_users; }
    double cpu() const { return m_cpu; }
    double memory() const { return m_memory; }
    const QList<double>& cpuHistory() const { return m_cpuHistory; }
    const QList<double>& memoryHistory() const { return m_memoryHistory; }
    std::optional<double> battery() const { return m_battery; }
    bool charging() const { return m_charging; }
    std::optional<double> cpuTemperature() const { return m_cpuTemperature; }
    std::optional<double> batteryTemperature() const { return m_batteryTemperature; }

signals:
    void changed();

private:
    // The constructor is private, so the registry needs friendship to make the instance.
    friend class ServiceRegistry;
    SystemStats() = default;
    QVariant batteryValue() const;
    QVariant cpuTemperatureValue() const;
    QVariant batteryTemperatureValue() const;

    // Calls of start() not yet matched by stop().
    int m_users = 0;
    double m_cpu = 0;
    double m_memory = 0;
    QList<double> m_cpuHistory;
    QList<double> m_memoryHistory;
    std::optional<double> m_battery;
    bool m_charging = false;
    std::optional<double> m_cpuTemperature;
    std::optional<double> m_batteryTemperature;
    // Made by the first sample and kept from then on, also while sampling is stopped.
    std::optional<CPUTemperature> m_thermometer;
    // Set exactly while sampling runs; start() uses it to avoid a second timer.
    PlatformTimer* m_timer = nullptr;
    std::optional<CpuTicks> m_lastTicks;
};

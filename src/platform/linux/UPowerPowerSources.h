#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QMap>
#include <QVariantMap>

#include "platform/PowerSources.h"
#include "platform/SerialQueue.h"
#include "platform/linux/SysfsPowerSupply.h"

class QDBusMessage;

// Power sources from UPower on the system bus, kept current from its
// signals; /sys/class/power_supply serves while UPower has not answered.
// There a peripheral's level may be asked of the device itself and take
// seconds, so peripherals are read off the main thread, one read at a time,
// and the last finished read is what `peripherals` gives.
class UPowerPowerSources : public PowerSources {
    Q_OBJECT
public:
    explicit UPowerPowerSources(QDBusConnection bus = QDBusConnection::systemBus(),
                                SysfsPowerSupply fallback = SysfsPowerSupply());

    std::optional<QList<PowerSourceDescription>> snapshot() const override;
    QList<PeripheralBattery> peripherals() const override;

private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated, const QDBusMessage& message);
    void onDeviceAdded(const QDBusObjectPath& path);
    void onDeviceRemoved(const QDBusObjectPath& path);

private:
    void enumerate();
    void fetchDaemon();
    void fetchDevice(const QString& path);
    void readFallbackPeripherals() const;

    QDBusConnection m_bus;
    SysfsPowerSupply m_fallback;
    bool m_answered = false;
    bool m_onBattery = false;
    QMap<QString, QVariantMap> m_devices;
    // The kernel tree's peripherals, read on request by `peripherals`.
    mutable SerialQueue m_fallbackQueue{QStringLiteral("brimlet.batteries")};
    mutable QList<PeripheralBattery> m_fallbackPeripherals;
    mutable bool m_fallbackReading = false;
};

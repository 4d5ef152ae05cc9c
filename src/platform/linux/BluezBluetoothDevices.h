#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QHash>
#include <QVariantMap>

#include "platform/BluetoothDevices.h"

class QDBusMessage;

// BlueZ over the system bus: the devices from its object manager, connects
// and disconnects from the devices' property changes, battery levels from
// their Battery1 interface. Signals are taken only from the owner of
// "org.bluez".
class BluezBluetoothDevices : public BluetoothDevices {
    Q_OBJECT
public:
    explicit BluezBluetoothDevices(QDBusConnection bus);

    void startWatching() override;
    QList<BluetoothDevice> pairedDevices() const override;

private slots:
    void onManagedObjects(const QDBusMessage& reply);
    void onInterfacesAdded(const QDBusMessage& message);
    void onInterfacesRemoved(const QDBusMessage& message);
    void onPropertiesChanged(const QDBusMessage& message);

private:
    struct Entry {
        BluetoothDevice device;
        bool paired = false;
    };
    void update(const QString& path, const QString& interface, const QVariantMap& properties);

    QDBusConnection m_bus;
    QHash<QString, Entry> m_devices;  // by object path
    bool m_watching = false;
};

#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// A paired or connected Bluetooth device as the Bluetooth service knows it.
struct BluetoothDevice {
    QString address;          // "AA:BB:CC:DD:EE:FF", "" when unknown
    QString name;             // the name the user sees, "" when none
    quint32 deviceClass = 0;  // Class of Device: service, major and minor class
    std::optional<int> productId;
    std::optional<int> battery;  // percent, when the device reports one
    bool connected = false;
    bool ancSupported = false;  // offers noise cancellation; BlueZ never says so

    int majorClass() const { return int((deviceClass >> 8) & 0x1f); }
    int minorClass() const { return int((deviceClass >> 2) & 0x3f); }
    bool operator==(const BluetoothDevice&) const = default;
};

// The Bluetooth devices of the machine. Reads answer from what the back end
// has already learnt, so they never block; changes arrive as signals on the
// main thread once `startWatching` has run.
class BluetoothDevices : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<BluetoothDevices> createDefault();

    virtual void startWatching() = 0;
    virtual QList<BluetoothDevice> pairedDevices() const = 0;

signals:
    // Also sent once for every device already connected when watching starts.
    void deviceConnected(const BluetoothDevice& device);
    void deviceDisconnected(const BluetoothDevice& device);
};

#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

#include "activities/HeadphoneInfo.h"

struct BluetoothDevice;

// Turns Bluetooth connections into live activities: the headphone card with
// its batteries when headphones or a speaker connect or take over the sound
// output, a plain card when another device connects, or when a device that
// was connected for more than a minute goes away. Every decision goes to the
// Bluetooth log.
class BluetoothService : public QObject {
    Q_OBJECT
public:
    static BluetoothService& shared();
    ~BluetoothService() override;

    void start();
    // The default sound output changed to the Bluetooth device of this name.
    void outputSwitched(const QString& outputName);

    static void log(const QString& message);
    static bool isAudioDevice(const BluetoothDevice& device);
    static QString symbolForName(const QString& name);

private:
    friend class ServiceRegistry;
    BluetoothService();
    void registerNotifications();
    void connected(const BluetoothDevice& device);
    void disconnected(const BluetoothDevice& device);
    void announce(const BluetoothDevice& device);
    void showHeadphoneCard(const BluetoothDevice& device, std::optional<HeadphoneInfo> info);
    void showPlainCard(const BluetoothDevice& device, bool connected);
    void refreshBatteries(const QUuid& activityId);
    // True when `table` has an entry for `address` younger than `seconds`.
    bool shownWithin(const QHash<QString, double>& table, const QString& address,
                     double seconds) const;
    double now() const;

    double m_startedAt = 0;
    QSet<QString> m_watched;
    bool m_registered = false;
    QHash<QString, double> m_connectShown;
    QHash<QString, double> m_disconnectShown;
    QHash<QString, double> m_connectedSince;
};

#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <optional>

#include "activities/DeviceInfo.h"
#include "platform/Screens.h"
#include "platform/UsbDevices.h"

// Announces USB devices and external displays as they come and go.
class DeviceMonitor : public QObject {
    Q_OBJECT
public:
    static DeviceMonitor& shared();

    // Records what is attached now without announcing it, then watches.
    void start();

    // The device's card payload; none for storage devices and hubs.
    static std::optional<DeviceInfo> classify(const UsbDeviceProperties& properties);
    // "USB 480 Mb/s", "USB 5 Gb/s"…; none for an unknown speed.
    static std::optional<QString> linkSpeedDetail(std::optional<qint64> bitsPerSecond);
    // "2560 × 1440 · 60 Hz"; none without a current mode.
    static std::optional<QString> displayDetail(const ScreenInfo& screen);
    // Only a stored false turns the cards off.
    static bool usbCardsEnabled();

private:
    friend class ServiceRegistry;
    DeviceMonitor() = default;
    void handleAdded(const QString& id);
    void finishAdded(const QString& id);
    void handleRemoved(const QString& id);
    void screensChanged();
    QMap<quint32, ScreenInfo> currentScreens() const;
    void showDevice(const DeviceInfo& info, double duration);

    bool m_started = false;
    bool m_ready = false;
    QHash<QString, DeviceInfo> m_known;
    QSet<QString> m_pending;  // plugged, waiting to be classified
    QMap<quint32, ScreenInfo> m_screens;
};

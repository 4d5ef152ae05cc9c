#pragma once

#include <QMap>

#include "platform/UsbDevices.h"

class FakeUsbDevices : public UsbDevices {
    Q_OBJECT
public:
    bool start() override { return canStart; }
    QList<QString> present() const override { return m_devices.keys(); }
    std::optional<UsbDeviceProperties> properties(const QString& id) const override;

    // Adds a device without an event, as if it was there before start.
    void attach(const QString& id, const UsbDeviceProperties& properties);
    void plug(const QString& id, const UsbDeviceProperties& properties);
    void unplug(const QString& id);

    bool canStart = true;

private:
    QMap<QString, UsbDeviceProperties> m_devices;
};

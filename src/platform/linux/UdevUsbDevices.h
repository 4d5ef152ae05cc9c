#pragma once

#include <QSet>

#include "platform/UsbDevices.h"

struct udev;
struct udev_monitor;
class QSocketNotifier;

// USB devices from udev: a monitor of "usb_device" events, the syspath as id.
class UdevUsbDevices : public UsbDevices {
    Q_OBJECT
public:
    UdevUsbDevices();
    ~UdevUsbDevices() override;

    bool start() override;
    QList<QString> present() const override;
    std::optional<UsbDeviceProperties> properties(const QString& id) const override;

private:
    void receive();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};

/*
 * Lists USB devices through libudev and turns its hotplug events into added and removed signals.
 * start opens a monitor whose socket is watched by a QSocketNotifier, so receive runs from the Qt
 * event loop and needs no thread. present is a separate scan that does not depend on start. The
 * syspath serves as id throughout, and properties hands it to SysfsUsbDevice.
 */
#include "platform/linux/UdevUsbDevices.h"

#include <libudev.h>

#include <QSocketNotifier>

#include "platform/linux/SysfsUsbDevice.h"

std::unique_ptr<UsbDevices> UsbDevices::createDefault() {
    return std::make_unique<UdevUsbDevices>();
}

UdevUsbDevices::UdevUsbDevices() : m_udev(udev_new()) {}

UdevUsbDevices::~UdevUsbDevices() {
    if (m_monitor) udev_monitor_unref(m_monitor);
    if (m_udev) udev_unref(m_udev);
}

// Calling it again while running just returns true. m_monitor is set only once every monitor call
// has succeeded, so a failed start can be tried again.
bool UdevUsbDevices::start() {
    if (m_monitor) return true;
    if (!m_udev) return false;
    udev_monitor* monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!monitor) return false;
    // The filter goes in before receiving starts, so no unrelated event gets queued.
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "usb", "usb_device") < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        udev_monitor_unref(monitor);
        return false;
    }
    m_monitor = monitor;
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UdevUsbDevices::receive);
    return true;
}

void UdevUsbDevices::receive() {
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        const QString action = QString::fromLatin1(udev_device_get_action(device));
        const QString id = QString::fromLocal8Bit(udev_device_get_syspath(device));
        // Action and syspath belong to the device, so they are copied into strings before it is
        // released.
        udev_device_unref(device);
        if (action == "add")
            emit added(id);
        else if (action == "remove")
            emit removed(id);
    }
}

QList<QString> UdevUsbDevices::present() const {
    QList<QString> ids;
    if (!m_udev) return ids;
    udev_enumerate* enumerate = udev_enumerate_new(m_udev);
    udev_enumerate_add_match_subsystem(enumerate, "usb");
    // Leaves out the interfaces, which are in the usb subsystem too.
    udev_enumerate_add_match_property(enumerate, "DEVTYPE", "usb_device");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
        ids.append(QString::fromLocal8Bit(udev_list_entry_get_name(entry)));
    }
    udev_enumerate_unref(enumerate);
    return ids;
}

std::optional<UsbDeviceProperties> UdevUsbDevices::properties(const QString& id) const {
    return SysfsUsbDevice::read(id);
}

/*
 * Keeps the attached devices in a map by id and announces changes only for `plug` and `unplug`.
 */
#include "fakes/FakeUsbDevices.h"

std::optional<UsbDeviceProperties> FakeUsbDevices::properties(const QString& id) const {
    const auto it = m_devices.find(id);
    if (it == m_devices.end()) return std::nullopt;
    return *it;
}

void FakeUsbDevices::attach(const QString& id, const UsbDeviceProperties& properties) {
    m_devices.insert(id, properties);
}

void FakeUsbDevices::plug(const QString& id, const UsbDeviceProperties& properties) {
    // Stored before the signal, so a listener can already look up its properties.
    attach(id, properties);
    emit added(id);
}

void FakeUsbDevices::unplug(const QString& id) {
    // Removed before the signal, so a lookup from a listener finds nothing.
    m_devices.remove(id);
    emit removed(id);
}

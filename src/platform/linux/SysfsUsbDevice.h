#pragma once

#include <optional>

#include "platform/UsbDevices.h"

// Reads a USB device's descriptors from its sysfs folder.
namespace SysfsUsbDevice {
std::optional<UsbDeviceProperties> read(const QString& sysPath);
}

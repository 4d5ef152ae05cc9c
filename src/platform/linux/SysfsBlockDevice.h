#pragma once

#include <QString>
#include <optional>

// What the kernel's device tree tells about the bus under a block device:
// walks from the disk up through its parents, nearest first.
namespace SysfsBlockDevice {

struct Bus {
    QString protocol;  // "USB", "Secure Digital", "Thunderbolt", "PCI-Express", "SATA", …
    std::optional<qint64> linkSpeed;  // bits per second, of the nearest USB device
    std::optional<QString> serial;    // of the nearest USB device that tells one
};

// `disk` is the block device's name ("sdb"); `sysRoot` is "/sys" but in tests.
Bus read(const QString& sysRoot, const QString& disk);

}  // namespace SysfsBlockDevice

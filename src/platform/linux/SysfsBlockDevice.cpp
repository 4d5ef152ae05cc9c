/*
 * Finds the bus behind a disk by resolving its class/block link to the real device folder and
 * climbing from there towards the top of the device tree. Each step fills only the fields still
 * unset, so the nearest folder with an answer wins. protocolOf() names a folder's bus, while speed
 * and serial come from folders that look like USB devices.
 */
#include "platform/linux/SysfsBlockDevice.h"

#include <QDir>
#include <QFileInfo>

#include "platform/linux/SysfsAttribute.h"
#include "platform/linux/SysfsUsbDevice.h"

namespace {

// Enough for any real chain of buses; a looped tree cannot keep us here.
constexpr int kMostParents = 24;

QString protocolOf(const QString& folder) {
    const QString subsystem = QFileInfo(folder + "/subsystem").symLinkTarget();
    const QString kind = QFileInfo(subsystem).fileName();
    if (kind == "usb") return QStringLiteral("USB");
    if (kind == "mmc") return QStringLiteral("Secure Digital");
    if (kind == "thunderbolt") return QStringLiteral("Thunderbolt");
    if (kind == "nvme") return QStringLiteral("PCI-Express");
    const QString name = QFileInfo(folder).fileName();
    // The digit lets a port such as "ata3" through and keeps out names like "ata_port".
    if (name.startsWith("ata") && name.size() > 3 && name.at(3).isDigit())
        return QStringLiteral("SATA");
    return {};
}

}  // namespace

namespace SysfsBlockDevice {

Bus read(const QString& sysRoot, const QString& disk) {
    Bus bus;
    if (disk.isEmpty() || disk.contains('/')) return bus;
    const QString root = QDir(sysRoot).canonicalPath();
    QString folder = QFileInfo(root + "/class/block/" + disk).canonicalFilePath();
    if (root.isEmpty() || folder.isEmpty()) return bus;
    // Set before the walk, so no parent can replace it.
    if (folder.startsWith(root + "/devices/virtual/")) bus.protocol = "Virtual Interface";
    const QString top = root + "/devices";
    // Both paths are canonical, so the prefix test holds; the added slash ends the walk at the
    // devices folder itself.
    for (int step = 0; step < kMostParents && folder.startsWith(top + '/'); ++step) {
        if (bus.protocol.isEmpty()) bus.protocol = protocolOf(folder);
        if (QFileInfo::exists(folder + "/speed") && QFileInfo::exists(folder + "/idVendor")) {
            const auto usb = SysfsUsbDevice::read(folder);
            if (!bus.linkSpeed && usb) bus.linkSpeed = usb->linkSpeed;
            const QString serial = SysfsAttribute::text(folder + "/serial");
            if (!bus.serial && !serial.isEmpty()) bus.serial = serial;
        }
        folder = QFileInfo(folder).path();
    }
    return bus;
}

}  // namespace SysfsBlockDevice

/*
 * Fills the properties of one USB device from its folder, then adds an entry for each interface
 * folder below it. The attributes are read independently, so a missing or malformed one gives none
 * for its own field and the others are still read. Only a folder that does not exist makes the
 * whole result none.
 */
#include "platform/linux/SysfsUsbDevice.h"

#include <QDir>
#include <QFile>

namespace {

// Unlike SysfsAttribute::text(), this tells an unreadable file (none) from an empty one (empty
// text).
std::optional<QString> attribute(const QString& folder, const char* name) {
    QFile file(folder + '/' + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Attributes end in a line feed; keep every other character as reported.
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith('\n')) text.chop(1);
    return text;
}

std::optional<int> hexAttribute(const QString& folder, const char* name) {
    const auto text = attribute(folder, name);
    if (!text) return std::nullopt;
    bool ok = false;
    // Base 16 even without a prefix: "1d6b" gives 7531.
    const int value = text->trimmed().toInt(&ok, 16);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// "speed" is in Mbit/s and may have a fraction ("1.5").
std::optional<qint64> linkSpeed(const QString& folder) {
    const auto text = attribute(folder, "speed");
    if (!text) return std::nullopt;
    bool ok = false;
    const double megabits = text->trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    // To bits per second: "480" gives 480000000 and "1.5" gives 1500000.
    return static_cast<qint64>(megabits * 1e6);
}

}  // namespace

namespace SysfsUsbDevice {

std::optional<UsbDeviceProperties> read(const QString& sysPath) {
    const QDir dir(sysPath);
    if (!dir.exists()) return std::nullopt;
    UsbDeviceProperties props;
    props.product = attribute(sysPath, "product");
    props.vendorName = attribute(sysPath, "manufacturer");
    props.vendorId = hexAttribute(sysPath, "idVendor");
    props.deviceClass = hexAttribute(sysPath, "bDeviceClass");
    props.linkSpeed = linkSpeed(sysPath);
    // Interfaces are the child folders named "<device>:<config>.<interface>".
    for (const QString& child : dir.entryList({dir.dirName() + ":*"}, QDir::Dirs)) {
        const QString folder = dir.filePath(child);
        const auto cls = hexAttribute(folder, "bInterfaceClass");
        // An interface needs a readable class to be listed; a missing subclass or protocol counts
        // as 0.
        if (!cls) continue;
        props.interfaces.append({*cls, hexAttribute(folder, "bInterfaceSubClass").value_or(0),
                                 hexAttribute(folder, "bInterfaceProtocol").value_or(0)});
    }
    return props;
}

}  // namespace SysfsUsbDevice

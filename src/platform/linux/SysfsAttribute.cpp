/*
 * Reads small attribute files whole; integer() parses what text() returns, so an unreadable, empty
 * or non-decimal file gives none, not zero.
 */
#include "platform/linux/SysfsAttribute.h"

#include <QFile>

namespace SysfsAttribute {

QString text(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

std::optional<qint64> integer(const QString& path) {
    bool ok = false;
    const qint64 value = text(path).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace SysfsAttribute

#pragma once

#include <QString>
#include <optional>

// One value of a sysfs attribute file.
namespace SysfsAttribute {

// The file's text without the white space around it; empty when unreadable.
QString text(const QString& path);
// The file's whole number, or none.
std::optional<qint64> integer(const QString& path);

}  // namespace SysfsAttribute

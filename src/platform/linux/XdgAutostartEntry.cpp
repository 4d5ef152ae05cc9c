/*
 * Registers, withdraws and reports the application's start at login through one desktop entry
 * file. The three work on path() alone and keep nothing in memory, so a change made to the file by
 * other programs shows at the next status().
 */
#include "platform/linux/XdgAutostartEntry.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "platform/AtomicFile.h"

namespace {

// Exec= quoting of the desktop entry format: the argument in double quotes,
// with ", `, $ and \ escaped, and % doubled.
QString execArgument(QString argument) {
    // The backslash goes first, or those added for the other characters would be doubled in turn.
    argument.replace('\\', "\\\\").replace('"', "\\\"").replace('`', "\\`").replace('$', "\\$");
    argument.replace('%', "%%");
    return '"' + argument + '"';
}

}  // namespace

XdgAutostartEntry::XdgAutostartEntry(QString executable) : m_executable(std::move(executable)) {}

QString XdgAutostartEntry::path() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/autostart/brimlet.desktop";
}

ManagedService::Status XdgAutostartEntry::status() const {
    if (!QFile::exists(path())) return Status::NotRegistered;
    QSettings entry(path(), QSettings::IniFormat);
    entry.beginGroup("Desktop Entry");
    // Either key turns the entry off; a missing one reads as empty text and leaves it enabled.
    const bool hidden = entry.value("Hidden").toString() == "true" ||
                        entry.value("X-GNOME-Autostart-enabled").toString() == "false";
    return hidden ? Status::NotRegistered : Status::Enabled;
}

std::optional<QString> XdgAutostartEntry::registerService() {
    // The file is written anew as a whole, so a Hidden=true left in it is gone afterwards.
    const QString text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Brimlet\n"
        "Exec=" +
        execArgument(m_executable) +
        "\n"
        "X-GNOME-Autostart-enabled=true\n";
    return writeFileAtomically(path(), text.toUtf8());
}

std::optional<QString> XdgAutostartEntry::unregisterService() {
    QFile entry(path());
    // A file that is not there counts as success.
    if (entry.exists() && !entry.remove()) return entry.errorString();
    return std::nullopt;
}

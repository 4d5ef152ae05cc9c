#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The folder of this process's buses, with the configuration and the
// service folder it names; it lives as long as the process.
QTemporaryDir& folder() {
    static QTemporaryDir dir(QDir::tempPath() + "/brimlet-bus-XXXXXX");
    return dir;
}

// A service file's values may not break its lines.
bool oneLine(const QString& value) {
    return !value.isEmpty() && !value.contains('\n') && !value.contains('\r');
}

}  // namespace

namespace PrivateBus {

QString configFile() {
    QTemporaryDir& dir = folder();
    const QString path = dir.filePath("bus.conf");
    if (QFile::exists(path)) return path;
    QFile source(":/private-bus.conf");
    QFile config(path);
    if (!dir.isValid() || !QDir(dir.path()).mkpath("services") ||
        !source.open(QIODevice::ReadOnly) || !config.open(QIODevice::WriteOnly) ||
        config.write(source.readAll()) < 0 || !config.flush()) {
        fprintf(stderr, "PrivateBus: no configuration for the test's bus in %s\n",
                qPrintable(dir.path()));
        config.remove();
        return {};
    }
    return path;
}

bool provide(const QString& service, const QString& command) {
    if (configFile().isEmpty() || !oneLine(service) || !oneLine(command)) return false;
    QSaveFile file(folder().filePath("services/" + service + ".service"));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QString("[D-BUS Service]\nName=%1\nExec=%2\n").arg(service, command).toUtf8());
    if (!file.commit()) return false;
    // The bus reads its service folder anew before it answers.
    const QDBusConnection bus = QDBusConnection::connectToBus(
        qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "brimlet-private-bus");
    const QDBusMessage reply = QDBusConnection(bus).call(QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReloadConfig"));
    QDBusConnection::disconnectFromBus("brimlet-private-bus");
    if (reply.type() != QDBusMessage::ReplyMessage) {
        fprintf(stderr, "PrivateBus: the bus does not take %s: %s\n", qPrintable(service),
                qPrintable(reply.errorMessage()));
        return false;
    }
    return true;
}

QString installedCommand(const QString& service) {
    const QSettings file("/usr/share/dbus-1/services/" + service + ".service",
                         QSettings::IniFormat);
    return file.value("D-BUS Service/Exec").toString();
}

bool provideInstalled(const QString& service) {
    const QString command = installedCommand(service);
    return !command.isEmpty() && provide(service, command);
}

}  // namespace PrivateBus

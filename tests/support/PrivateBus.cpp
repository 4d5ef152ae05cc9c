/*
 * Prepares the configuration and service folders of test buses and tells a running session bus
 * when its services change. configFile() lays out a bus's folder inside one temporary directory,
 * and ProvidedServices later adds service files to the folder of the bus named "session". After a
 * change the bus is asked to reload, and success is reported once it has replied. The destructor
 * takes the same files away and reloads again.
 */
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

// The folder of this process's buses, a folder for each with its
// configuration and the service folder it names; it lives as long as the
// process.
QTemporaryDir& folder() {
    static QTemporaryDir dir(QDir::tempPath() + "/brimlet-bus-XXXXXX");
    return dir;
}

// A service file's values may not break its lines.
bool oneLine(const QString& value) {
    return !value.isEmpty() && !value.contains('\n') && !value.contains('\r');
}

// QSaveFile puts the file in place at commit(), so a bus reading the folder sees a whole file or
// none. Providing a name again replaces its command.
bool writeService(const QString& services, const QString& service, const QString& command) {
    if (!oneLine(service) || !oneLine(command)) return false;
    QSaveFile file(services + '/' + service + ".service");
    return file.open(QIODevice::WriteOnly) &&
           file.write(
               QString("[D-BUS Service]\nName=%1\nExec=%2\n").arg(service, command).toUtf8()) > 0 &&
           file.commit();
}

// The bus reads its service folder anew before it answers.
bool reloadSessionBus() {
    // A named connection of its own leaves the process's shared session connection alone, and the
    // address is read from the environment at each call. If connecting fails, the call returns an
    // error message and the result is false.
    const QDBusConnection bus = QDBusConnection::connectToBus(
        qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "brimlet-private-bus");
    const QDBusMessage reply = QDBusConnection(bus).call(QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReloadConfig"));
    QDBusConnection::disconnectFromBus("brimlet-private-bus");
    if (reply.type() != QDBusMessage::ReplyMessage)
        fprintf(stderr, "PrivateBus: %s\n", qPrintable(reply.errorMessage()));
    return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

namespace PrivateBus {

QString configFile(const QString& bus, const QMap<QString, QString>& services) {
    QTemporaryDir& dir = folder();
    const QString path = dir.filePath(bus + "/bus.conf");
    // The configuration is written once per bus; later calls just add services to its folder.
    if (!QFile::exists(path)) {
        QFile source(":/private-bus.conf");
        QFile config(path);
        if (!dir.isValid() || !QDir(dir.path()).mkpath(bus + "/services") ||
            !source.open(QIODevice::ReadOnly) || !config.open(QIODevice::WriteOnly) ||
            config.write(source.readAll()) <= 0 || !config.flush()) {
            fprintf(stderr, "PrivateBus: no configuration for the test's bus in %s\n",
                    qPrintable(dir.path()));
            // A partly written file would pass the existence check of the next call and be handed
            // out as complete.
            config.remove();
            return {};
        }
    }
    for (auto it = services.begin(); it != services.end(); ++it) {
        if (!writeService(dir.filePath(bus + "/services"), it.key(), it.value())) {
            fprintf(stderr, "PrivateBus: %s cannot be provided\n", qPrintable(it.key()));
            return {};
        }
    }
    return path;
}

// Service files have the INI form, so QSettings can read them. A missing file yields an empty
// value, hence "".
QString installedCommand(const QString& service) {
    const QSettings file("/usr/share/dbus-1/services/" + service + ".service",
                         QSettings::IniFormat);
    return file.value("D-BUS Service/Exec").toString();
}

ProvidedServices::~ProvidedServices() {
    // With nothing provided there is no reason to call a bus, which might not even be running.
    if (m_services.isEmpty()) return;
    for (const QString& service : std::as_const(m_services))
        QFile::remove(folder().filePath("session/services/" + service + ".service"));
    if (!reloadSessionBus())
        fprintf(stderr, "PrivateBus: the bus still offers %s\n", qPrintable(m_services.join(", ")));
}

bool ProvidedServices::provide(const QString& service, const QString& command) {
    // Asking for the configuration first creates the service folder if this process has not done
    // so yet.
    if (configFile().isEmpty() ||
        !writeService(folder().filePath("session/services"), service, command))
        return false;
    // Noted before the reload, so the destructor removes the file even if the bus refuses it. A
    // service provided twice is listed once.
    if (!m_services.contains(service)) m_services.append(service);
    if (!reloadSessionBus()) {
        fprintf(stderr, "PrivateBus: the bus does not take %s\n", qPrintable(service));
        return false;
    }
    return true;
}

bool ProvidedServices::provideInstalled(const QString& service) {
    const QString command = installedCommand(service);
    return !command.isEmpty() && provide(service, command);
}

}  // namespace PrivateBus

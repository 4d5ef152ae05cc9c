#include "platform/linux/SystemdKeepAliveUnit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/AtomicFile.h"

namespace {

constexpr const char* kTarget = "graphical-session.target";
constexpr const char* kMark = "BRIMLET_KEEPALIVE";
// What a process the unit starts needs from the session that asks for it;
// a session that did not import them into the user manager has them only here.
constexpr const char* kSessionVariables[] = {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY",
                                             "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE"};

// ExecStart= quoting of systemd: the argument in double quotes with " and a
// backslash escaped; $ and % doubled so that nothing in the path is expanded.
QString execArgument(QString argument) {
    argument.replace('\\', "\\\\").replace('"', "\\\"");
    argument.replace('$', "$$").replace('%', "%%");
    return '"' + argument + '"';
}

QString userUnitDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/systemd/user";
}

QDBusMessage managerCall(const char* method) {
    return QDBusMessage::createMethodCall("org.freedesktop.systemd1", "/org/freedesktop/systemd1",
                                          "org.freedesktop.systemd1.Manager", method);
}

// Tells the user's systemd to read its unit files again; no answer awaited.
void reloadUserManager() {
    QDBusConnection::sessionBus().call(managerCall("Reload"), QDBus::NoBlock);
}

}  // namespace

SystemdKeepAliveUnit::SystemdKeepAliveUnit(QString executable, QString unit)
    : m_executable(std::move(executable)),
      m_unit(std::move(unit)),
      m_runsThisProcess(qEnvironmentVariableIsSet(kMark)) {
    qunsetenv(kMark);
}

QString SystemdKeepAliveUnit::defaultUnit() {
    return "com.quillfen.Brimlet.keepalive.service";
}

QString SystemdKeepAliveUnit::unitPath() const {
    return userUnitDir() + "/" + m_unit;
}

QString SystemdKeepAliveUnit::wantsLinkPath() const {
    return userUnitDir() + "/" + kTarget + ".wants/" + m_unit;
}

ManagedService::Status SystemdKeepAliveUnit::status() const {
    if (!QFile::exists(unitPath())) return Status::NotRegistered;
    const QFileInfo link(wantsLinkPath());
    return link.isSymLink() && link.symLinkTarget() == QFileInfo(unitPath()).absoluteFilePath()
               ? Status::Enabled
               : Status::NotRegistered;
}

// A clean exit (the quit of the menus) stays ended; a crash or a failure
// status (the hang watchdog's) is started again.
QString SystemdKeepAliveUnit::unitText() const {
    return QString(
               "[Unit]\n"
               "Description=Brimlet, started again when it ends\n"
               "PartOf=%1\n"
               "After=%1\n"
               "\n"
               "[Service]\n"
               "ExecStart=%2\n"
               "Environment=%3=1\n"
               "Restart=on-failure\n"
               "RestartSec=2\n"
               "\n"
               "[Install]\n"
               "WantedBy=%1\n")
        .arg(kTarget, execArgument(m_executable), kMark);
}

std::optional<QString> SystemdKeepAliveUnit::registerService() {
    if (auto error = writeFileAtomically(unitPath(), unitText().toUtf8())) return error;
    QFile::remove(wantsLinkPath());
    QFileInfo link(wantsLinkPath());
    link.absoluteDir().mkpath(".");
    if (!QFile::link(unitPath(), wantsLinkPath())) return QString("cannot enable %1").arg(m_unit);
    reloadUserManager();
    return std::nullopt;
}

std::optional<QString> SystemdKeepAliveUnit::unregisterService() {
    QFile::remove(wantsLinkPath());
    QFile unit(unitPath());
    if (unit.exists() && !unit.remove()) return unit.errorString();
    reloadUserManager();
    return std::nullopt;
}

void SystemdKeepAliveUnit::start(QObject* context, Reply reply) {
    QStringList assignments;
    for (const char* name : kSessionVariables)
        if (qEnvironmentVariableIsSet(name))
            assignments << QString("%1=%2").arg(name, qEnvironmentVariable(name));
    // Sent first on the same connection, so the manager has them before it starts.
    QDBusMessage environment = managerCall("SetEnvironment");
    environment << assignments;
    QDBusConnection::sessionBus().call(environment, QDBus::NoBlock);
    callManager("StartUnit", context, std::move(reply));
}

void SystemdKeepAliveUnit::restart(QObject* context, Reply reply) {
    callManager("RestartUnit", context, std::move(reply));
}

void SystemdKeepAliveUnit::callManager(const char* method, QObject* context, Reply reply) {
    QDBusMessage call = managerCall(method);
    call << m_unit << QString("replace");
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, reply = std::move(reply)] {
                         watcher->deleteLater();
                         if (watcher->isError())
                             reply(watcher->error().message());
                         else
                             reply(std::nullopt);
                     });
}

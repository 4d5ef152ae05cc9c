#include "platform/linux/SystemdKeepAliveUnit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/AtomicFile.h"

namespace {

constexpr const char* kUnit = "com.quillfen.Brimlet.keepalive.service";
constexpr const char* kTarget = "graphical-session.target";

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

// Tells the user's systemd to read its unit files again; no answer awaited.
void reloadUserManager() {
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall("org.freedesktop.systemd1", "/org/freedesktop/systemd1",
                                       "org.freedesktop.systemd1.Manager", "Reload"),
        QDBus::NoBlock);
}

}  // namespace

SystemdKeepAliveUnit::SystemdKeepAliveUnit(QString executable)
    : m_executable(std::move(executable)) {}

QString SystemdKeepAliveUnit::unitPath() {
    return userUnitDir() + "/" + kUnit;
}

QString SystemdKeepAliveUnit::wantsLinkPath() {
    return userUnitDir() + "/" + kTarget + ".wants/" + kUnit;
}

ManagedService::Status SystemdKeepAliveUnit::status() const {
    if (!QFile::exists(unitPath())) return Status::NotRegistered;
    const QFileInfo link(wantsLinkPath());
    return link.isSymLink() && link.symLinkTarget() == QFileInfo(unitPath()).absoluteFilePath()
               ? Status::Enabled
               : Status::NotRegistered;
}

std::optional<QString> SystemdKeepAliveUnit::registerService() {
    const QString text = QString(
                             "[Unit]\n"
                             "Description=Brimlet, started again when it ends\n"
                             "PartOf=%1\n"
                             "After=%1\n"
                             "\n"
                             "[Service]\n"
                             "ExecStart=%2\n"
                             "Restart=on-failure\n"
                             "RestartSec=2\n"
                             "\n"
                             "[Install]\n"
                             "WantedBy=%1\n")
                             .arg(kTarget, execArgument(m_executable));
    if (auto error = writeFileAtomically(unitPath(), text.toUtf8())) return error;
    QFile::remove(wantsLinkPath());
    QFileInfo link(wantsLinkPath());
    link.absoluteDir().mkpath(".");
    if (!QFile::link(unitPath(), wantsLinkPath())) return QString("cannot enable %1").arg(kUnit);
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

/*
 * Settles at construction which program shows the online accounts settings, and starts it on
 * request. createDefault() collects the desktop names and plugin folders from the environment, the
 * constructor turns them into at most one command, and open() runs it. The search is not repeated,
 * so a program installed later is found only by a new launcher.
 */
#include "platform/linux/DesktopOnlineAccountsLauncher.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/PlatformLog.h"

namespace {

// Used twice: with ".so" added as the file to look for, and bare as the argument of KDE's
// programs.
constexpr char kAccountsModule[] = "kcm_kaccounts";

// Compares whole list entries, ignoring case: "kde" counts as "KDE", a longer name containing it
// does not.
bool onDesktop(const QStringList& desktops, const char* name) {
    return desktops.contains(QLatin1String(name), Qt::CaseInsensitive);
}

QString findProgram(const QString& name, const QStringList& paths) {
    return QStandardPaths::findExecutable(name, paths);
}

// The accounts module in the folders where Plasma 6 and Plasma 5 keep their
// settings modules.
bool hasAccountsModule(const QStringList& pluginPaths) {
    for (const QString& folder : pluginPaths)
        for (const char* place : {"/plasma/kcms/systemsettings/", "/kcms/", "/"})
            if (QFileInfo(folder + place + kAccountsModule + ".so").isFile()) return true;
    return false;
}

// Plasma 6's and Plasma 5's programs: the whole System Settings first, the
// module alone otherwise.
std::optional<DesktopOnlineAccountsLauncher::Command> kdeCommand(const QStringList& programPaths) {
    for (const char* name : {"systemsettings", "systemsettings5", "kcmshell6", "kcmshell5"})
        if (const QString program = findProgram(name, programPaths); !program.isEmpty())
            return DesktopOnlineAccountsLauncher::Command{program, {kAccountsModule}};
    return std::nullopt;
}

}  // namespace

std::unique_ptr<OnlineAccountsLauncher> OnlineAccountsLauncher::createDefault() {
    // Plasma 5 loads its modules from Qt 5's plugin folder beside Qt 6's.
    const QString qt6 = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    QStringList plugins = qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts);
    plugins << qt6;
    // For example, "/usr/lib/qt6/plugins" also adds "/usr/lib/qt5/plugins"; a path without "/qt6/"
    // adds nothing.
    if (QString qt5 = qt6; qt5.contains("/qt6/")) plugins << qt5.replace("/qt6/", "/qt5/");
    return std::make_unique<DesktopOnlineAccountsLauncher>(
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts), QStringList(),
        plugins);
}

DesktopOnlineAccountsLauncher::DesktopOnlineAccountsLauncher(const QStringList& desktops,
                                                             const QStringList& programPaths,
                                                             const QStringList& pluginPaths) {
    // "ubuntu:GNOME" arrives as two names and matches here. GNOME is decided first: without its
    // program the command stays empty, even if KDE is listed too.
    if (onDesktop(desktops, "GNOME")) {
        if (const QString program = findProgram("gnome-control-center", programPaths);
            !program.isEmpty())
            m_command = Command{program, {"online-accounts"}};
    } else if (onDesktop(desktops, "KDE") && hasAccountsModule(pluginPaths)) {
        m_command = kdeCommand(programPaths);
    }
}

bool DesktopOnlineAccountsLauncher::open() {
    if (!m_command) return false;
    // Detached, so the settings window outlives this process; true means only that the program
    // started.
    if (QProcess::startDetached(m_command->program, m_command->arguments)) return true;
    qCWarning(lcPlatform).noquote()
        << "online accounts settings do not start:" << m_command->program;
    return false;
}

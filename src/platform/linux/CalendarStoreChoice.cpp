/*
 * Chooses the calendar store at start: the desktop's calendar server, a folder of calendar files,
 * or the folder until the server appears. The server counts as present only if its registry's bus
 * name has an owner and that owner runs a program named in the service's own files. The running
 * program comes from the bus daemon's process id and /proc, the expected ones from the data
 * folders. Without a GLib main loop, or when the server's module gives no store, the folder is
 * used.
 */
#include "platform/linux/CalendarStoreChoice.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/linux/BackendModules.h"
#include "platform/linux/DBusInput.h"
#include "platform/linux/IcsCalendarStore.h"
#include "platform/linux/SharedModule.h"
#include "platform/linux/SwitchingCalendarStore.h"

namespace {

// False as well when no application object exists yet, which leads to the plain folder store.
bool glibMainLoop() {
    const QCoreApplication* app = QCoreApplication::instance();
    const QAbstractEventDispatcher* dispatcher =
        app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

// The programs the session bus starts for `service`, as its service files
// name them.
QStringList servicePrograms(const QString& service) {
    QStringList programs;
    for (const QString& path : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, "dbus-1/services/" + service + ".service")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (!line.startsWith(u"Exec=")) continue;
            // "Exec=/usr/libexec/server --flag" gives "/usr/libexec/server": five characters are
            // skipped and the first word is kept.
            const QString program = line.mid(5).section(u' ', 0, 0, QString::SectionSkipEmpty);
            // Links are resolved because the path is later compared with the target of /proc's exe
            // link, which is resolved too. A program that does not exist gives an empty path and
            // is left out.
            const QString canonical = QFileInfo(program).canonicalFilePath();
            if (!canonical.isEmpty()) programs << canonical;
        }
    }
    return programs;
}

// One answer of the bus daemon, asked on Qt's own connection to it, which
// any thread may use; bounded in time. None unless its body is `signature`.
QVariant askBus(const QString& method, const QString& name, const char* signature) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method);
    call << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
    if (!DBusInput::hasSignature(reply, signature)) return {};
    return reply.arguments().constFirst();
}

}  // namespace

// `owner` is the bus name of a connection, `service` the well-known name it holds. Anything that
// cannot be established, such as the process id or the program's path, counts as no.
bool runsServiceProgram(const QString& owner, const QString& service) {
    const QVariant pid = askBus("GetConnectionUnixProcessID", owner, "u");
    if (pid.metaType() != QMetaType::fromType<uint>() || pid.toUInt() == 0) return false;
    QString running = QFileInfo(QString("/proc/%1/exe").arg(pid.toUInt())).symLinkTarget();
    // A program replaced by an update while it runs.
    running.remove(QRegularExpression(" \\(deleted\\)$"));
    return !running.isEmpty() && servicePrograms(service).contains(running);
}

QString calendarServerProblem() {
    const QString registry = QString::fromLatin1(kCalendarSourcesService);
    // A failed question gives an invalid variant, whose text is empty, so it is treated like a
    // name without an owner.
    const QString registryOwner = askBus("GetNameOwner", registry, "s").toString();
    if (registryOwner.isEmpty())
        return QStringLiteral("Kalendarz niedostępny: serwer kalendarzy nie działa");
    const QString factory = QString::fromLatin1(kCalendarFactoryService);
    const QString factoryOwner = askBus("GetNameOwner", factory, "s").toString();
    // The registry must have an owner that passes the check; the factory may have none, and only
    // an owner running another program is a problem.
    if (!runsServiceProgram(registryOwner, registry) ||
        (!factoryOwner.isEmpty() && !runsServiceProgram(factoryOwner, factory)))
        return QStringLiteral(
            "Kalendarz niedostępny: miejsce serwera kalendarzy zajął inny program");
    return {};
}

CalendarStoreKind chooseCalendarStore(bool registryOnBus, bool glibMainLoop) {
    // Checked first, since without this loop the server's presence makes no difference.
    if (!glibMainLoop) return CalendarStoreKind::IcsFolder;
    return registryOnBus ? CalendarStoreKind::CalendarServer
                         : CalendarStoreKind::IcsFolderUntilServer;
}

// Made on the main thread, whose GLib main context carries the calendar
// server's answers. Asks only the bus daemon, which answers at once. Without
// the calendar server's module the folder serves.
std::unique_ptr<CalendarStore> CalendarStore::createDefault() {
    // Also false when another program holds the registry's or the factory's name, not only when
    // the registry is absent.
    const bool onBus = calendarServerProblem().isEmpty();
    const QString folder = Platform::get<Paths>().applicationSupportDir() + "/calendars";
    // Captures the folder by value, because the switching store keeps this function after the
    // local variable is gone.
    const auto server = [folder] {
        return BackendModules::calendarServer().create<CalendarStore>("brimletCreateCalendarStore",
                                                                      &folder);
    };
    switch (chooseCalendarStore(onBus, glibMainLoop())) {
        case CalendarStoreKind::CalendarServer:
            // When the module gives no store, control leaves the switch and reaches the folder
            // store at the end.
            if (auto store = server()) return store;
            break;
        case CalendarStoreKind::IcsFolderUntilServer:
            return std::make_unique<SwitchingCalendarStore>(
                std::make_unique<IcsCalendarStore>(folder), server);
        case CalendarStoreKind::IcsFolder:
            break;
    }
    return std::make_unique<IcsCalendarStore>(folder);
}

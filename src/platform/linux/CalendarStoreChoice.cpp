#include "platform/linux/CalendarStoreChoice.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/linux/BackendModules.h"
#include "platform/linux/IcsCalendarStore.h"
#include "platform/linux/SharedModule.h"

namespace {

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
            const QString program = line.mid(5).section(u' ', 0, 0, QString::SectionSkipEmpty);
            const QString canonical = QFileInfo(program).canonicalFilePath();
            if (!canonical.isEmpty()) programs << canonical;
        }
    }
    return programs;
}

// Whether `service` is owned by the calendar server's own program. The
// server's client library reads what the owner of the name answers without
// checking its types; another program that took the name could end the
// process with one wrong answer.
bool ownedByItsProgram(QDBusConnectionInterface& bus, const QString& service) {
    const QDBusReply<uint> pid = bus.servicePid(service);
    if (!pid.isValid() || pid.value() == 0) return false;
    QString running = QFileInfo(QString("/proc/%1/exe").arg(pid.value())).symLinkTarget();
    // A program replaced by an update while it runs.
    running.remove(QRegularExpression(" \\(deleted\\)$"));
    return !running.isEmpty() && servicePrograms(service).contains(running);
}

}  // namespace

CalendarStoreKind chooseCalendarStore(bool registryOnBus, bool glibMainLoop) {
    if (glibMainLoop && registryOnBus) return CalendarStoreKind::CalendarServer;
    return CalendarStoreKind::IcsFolder;
}

// Made on the main thread, whose GLib main context carries the calendar
// server's answers. Asks only the bus daemon, which answers at once. Without
// the calendar server's module the folder serves.
std::unique_ptr<CalendarStore> CalendarStore::createDefault() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QString service = QString::fromLatin1(kCalendarSourcesService);
    const bool onBus =
        bus && bus->isServiceRegistered(service).value() && ownedByItsProgram(*bus, service);
    const QString folder = Platform::get<Paths>().applicationSupportDir() + "/calendars";
    if (chooseCalendarStore(onBus, glibMainLoop()) == CalendarStoreKind::CalendarServer) {
        if (auto store = BackendModules::calendarServer().create<CalendarStore>(
                "brimletCreateCalendarStore", &folder))
            return store;
    }
    return std::make_unique<IcsCalendarStore>(folder);
}

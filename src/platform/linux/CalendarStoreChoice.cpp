#include "platform/linux/CalendarStoreChoice.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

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
    const bool onBus = bus && bus->isServiceRegistered(service).value();
    const QString folder = Platform::get<Paths>().applicationSupportDir() + "/calendars";
    if (chooseCalendarStore(onBus, glibMainLoop()) == CalendarStoreKind::CalendarServer) {
        if (auto store = BackendModules::calendarServer().create<CalendarStore>(
                "brimletCreateCalendarStore", &folder))
            return store;
    }
    return std::make_unique<IcsCalendarStore>(folder);
}

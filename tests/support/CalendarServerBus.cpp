/*
 * Readies the session bus to start the calendar server's programs. The environment goes to the bus
 * daemon first, then the four service names go to `services` one by one. The first step that fails
 * returns its reason and the rest are not tried.
 */
#include "support/CalendarServerBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>

QString provideCalendarServer(PrivateBus::ProvidedServices& services,
                              const QMap<QString, QString>& environment) {
    // QtDBus can marshal the map as an argument only once its type is registered.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage update =
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "UpdateActivationEnvironment");
    update << QVariant::fromValue(environment);
    const QDBusMessage updated = QDBusConnection::sessionBus().call(update);
    if (updated.type() != QDBusMessage::ReplyMessage)
        return "the test's bus keeps the user's home for what it starts: " + updated.errorMessage();
    for (const char* service :
         {"org.gnome.evolution.dataserver.Sources5", "org.gnome.evolution.dataserver.Calendar8",
          "org.gnome.evolution.dataserver.AddressBook10",
          "org.gnome.evolution.dataserver.UserPrompter0"}) {
        if (!services.provideInstalled(service))
            return QString("the calendar server's %1 is not installed").arg(service);
    }
    return {};
}

/*
 * Turns system notifications into the application's session events. The constructor subscribes to
 * logind and timedated on the bus and to root window properties on the shared X11 connection; from
 * then on each notification is filtered and emitted as a signal.
 */
#include "platform/linux/LinuxSessionEvents.h"

#include "platform/linux/DBusInput.h"
#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

std::unique_ptr<SessionEvents> SessionEvents::createDefault() {
    return std::make_unique<LinuxSessionEvents>();
}

LinuxSessionEvents::LinuxSessionEvents(QDBusConnection bus) {
    // Naming the service makes the bus deliver only the current owner's signal.
    DBusInput::connect(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                       "org.freedesktop.login1.Manager", "PrepareForSleep", "b", this,
                       SLOT(prepareForSleep(bool)));
    DBusInput::connect(bus, "org.freedesktop.timedate1", "/org/freedesktop/timedate1",
                       "org.freedesktop.DBus.Properties", "PropertiesChanged", "sa{sv}as", this,
                       SLOT(timedatePropertiesChanged(QString, QVariantMap, QStringList)));
    X11Connection* x = X11Connection::shared();
    // Without an X11 connection only desktop changes are lost: the bus subscriptions above are
    // already made.
    if (!x) return;
    x->watchRootProperties();
    const Atom desktop = x->atom("_NET_CURRENT_DESKTOP");
    x->addListener(this, [this, x, desktop](const XEvent& event) {
        if (event.type == PropertyNotify && event.xproperty.window == x->root() &&
            event.xproperty.atom == desktop)
            emit activeSpaceChanged();
    });
}

void LinuxSessionEvents::timedatePropertiesChanged(const QString&, const QVariantMap& changed,
                                                   const QStringList& invalidated) {
    // PropertiesChanged carries new values in `changed` but may name a property only in
    // `invalidated`, so both are searched.
    if (changed.contains("Timezone") || invalidated.contains("Timezone")) emit timeZoneChanged();
}

void LinuxSessionEvents::prepareForSleep(bool sleeping) {
    // logind sends true before the sleep and false after it.
    if (!sleeping) emit didWake();
}

#pragma once

#include <QDBusConnection>

#include "platform/SessionEvents.h"

// Wake-ups from logind's PrepareForSleep(false) on the system bus, desktop
// changes from _NET_CURRENT_DESKTOP on the root window, time zone changes
// from timedated's properties.
class LinuxSessionEvents : public SessionEvents {
    Q_OBJECT
public:
    explicit LinuxSessionEvents(QDBusConnection bus = QDBusConnection::systemBus());

private slots:
    void prepareForSleep(bool sleeping);
    void timedatePropertiesChanged(const QString& interface, const QVariantMap& changed,
                                   const QStringList& invalidated);
};

#include "platform/linux/NetworkManagerWatch.h"

#include <QCoreApplication>
#include <QDBusServiceWatcher>
#include <QThread>

namespace {

constexpr char kService[] = "org.freedesktop.NetworkManager";

}  // namespace

NetworkManagerWatch::NetworkManagerWatch(QDBusConnection bus) {
    // Signals are delivered to the receiver's thread, which needs an event
    // loop: the watch moves to the main thread once its children are made,
    // so that they move with it.
    if (bus.isConnected()) watch(bus);
    if (QCoreApplication::instance()) moveToThread(QCoreApplication::instance()->thread());
}

void NetworkManagerWatch::watch(QDBusConnection bus) {
    // Any path and interface: the standard PropertiesChanged and the older
    // one that each NetworkManager interface sends.
    bus.connect(kService, QString(), QString(), "PropertiesChanged", this, SLOT(markStale()));
    for (const char* signal : {"DeviceAdded", "DeviceRemoved"})
        bus.connect(kService, "/org/freedesktop/NetworkManager", kService, signal, this,
                    SLOT(markStale()));
    auto* owner =
        new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &NetworkManagerWatch::markStale);
}

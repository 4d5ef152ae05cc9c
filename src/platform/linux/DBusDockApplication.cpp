/*
 * Follows the owner of the Dock application's bus name, takes from it whether the application
 * runs, and passes on the signals of that owner alone. Owner changes and the replies to
 * checkRunning both end in setOwner, the one place that writes m_owner and emits `launched` or
 * `terminated`.
 */
#include "platform/linux/DBusDockApplication.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QPointer>

#include "platform/linux/DBusDistributedNotificationCenter.h"
#include "platform/linux/DBusInput.h"

std::unique_ptr<DockApplication> DockApplication::createDefault() {
    return std::make_unique<DBusDockApplication>();
}

DBusDockApplication::DBusDockApplication(const QDBusConnection& bus) : m_bus(bus) {
    if (!m_bus.isConnected()) return;
    auto* watcher =
        new QDBusServiceWatcher(kBundleId, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(
        watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) { setOwner(newOwner); });
    // The bus itself drops signals from other senders; the slot checks again
    // against the owner we know, which also covers an owner that just left.
    DBusInput::connect(m_bus, kBundleId, DBusDistributedNotificationCenter::kPath,
                       DBusDistributedNotificationCenter::kInterface,
                       DBusDistributedNotificationCenter::kSignal, "sa{sv}", this,
                       SLOT(onPosted(QString, QVariantMap, QDBusMessage)));
    // The watcher reports only changes, so an application that was already running is found by
    // this question. Until the reply arrives isRunning() is false.
    checkRunning(this, [](bool) {});
}

// Without a bus the answer comes inside this call, otherwise later from the event loop; callers
// must cope with both.
void DBusDockApplication::checkRunning(QObject* context, std::function<void(bool)> answer) {
    if (!m_bus.isConnected()) {
        answer(false);
        return;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner");
    auto* watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(QDBusMessage(call) << QString::fromLatin1(kBundleId)), this);
    QPointer<QObject> guard(context);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, guard, answer = std::move(answer)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QString> reply = *w;
                // The bus replies with an error when nobody owns the name, so any error counts as
                // not running.
                setOwner(reply.isError() ? QString() : reply.value());
                // The owner is updated even when the context is gone; only the answer is dropped.
                // Listeners of `launched` and `terminated` hear before the caller does.
                if (guard) answer(isRunning());
            });
}

// From "" to ":1.42" emits `launched`, from ":1.42" to "" `terminated`, and from ":1.42" straight
// to ":1.57" neither, as the application still runs. m_owner is set first, so that listeners see
// the new state.
void DBusDockApplication::setOwner(const QString& owner) {
    if (owner == m_owner) return;
    const bool wasRunning = isRunning();
    m_owner = owner;
    if (wasRunning && !isRunning()) emit terminated();
    if (!wasRunning && isRunning()) emit launched();
}

void DBusDockApplication::onPosted(const QString& name, const QVariantMap& userInfo,
                                   const QDBusMessage& message) {
    // Both sides are unique connection names; the well-known name would never match here.
    if (m_owner.isEmpty() || message.service() != m_owner) return;
    emit received(name, userInfo);
}

/*
 * Asks GNOME Shell over D-Bus to start a recording and reduces its asynchronous reply to one yes
 * or no for the caller.
 */
#include "platform/linux/GnomeShellScreencast.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.gnome.Shell.Screencast");
const QString kPath = QStringLiteral("/org/gnome/Shell/Screencast");
// Starting a recording answers at once; a Shell that hangs is not waited for.
constexpr int kTimeoutMs = 5000;

}  // namespace

GnomeShellScreencast::GnomeShellScreencast(QDBusConnection bus) : m_bus(std::move(bus)) {}

// `context` owns the watcher and bounds the callback: if it is destroyed before the reply, `done`
// never runs.
void GnomeShellScreencast::open(QObject* context, std::function<void(bool)> done) {
    // The interface has the service's name, hence kService twice.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Screencast");
    call << QString::fromUtf8(kFileTemplate) << QVariantMap();
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         const QDBusPendingReply<bool, QString> reply = *watcher;
                         // An error, a timeout or a reply of other types is invalid and reads as
                         // false.
                         done(reply.isValid() && reply.argumentAt<0>());
                     });
}

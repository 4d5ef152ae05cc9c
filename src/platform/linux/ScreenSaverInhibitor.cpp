/*
 * Keeps the display awake through the session bus's screen saver service, with blocking calls made
 * on a queue so that callers return at once. A caller gets an id of ours before the service has
 * answered; the job stores the service's cookie under that id, and release() trades it back. Both
 * kinds of job share m_cookies and rely on running in the order they were queued, so a release
 * finds the cookie of an earlier request.
 */
#include "platform/linux/ScreenSaverInhibitor.h"

#include <QDBusMessage>
#include <QPointer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
constexpr int kCallTimeoutMs = 5000;

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QDBusConnection bus)
    : m_bus(std::move(bus)), m_queue("brimlet.power") {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    // Queued jobs reach m_bus and m_cookies through this, so none may outlive the object.
    m_queue.drain();
}

quint32 ScreenSaverInhibitor::preventDisplaySleep(const QString& name, QObject* context,
                                                  std::function<void()> refused) {
    const quint32 id = ++m_lastId;
    m_queue.async([this, id, name, context = QPointer<QObject>(context), refused] {
        auto call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
        call << QStringLiteral("Brimlet") << name;
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
        const QVariantList args = reply.arguments();
        if (reply.type() == QDBusMessage::ReplyMessage && args.size() == 1 &&
            args[0].userType() == QMetaType::UInt) {
            m_cookies.insert(id, args[0].toUInt());
            return;
        }
        // An error, a timeout and a reply that is not a single unsigned integer all end here.
        if (context) QMetaObject::invokeMethod(context.data(), refused, Qt::QueuedConnection);
    });
    return id;
}

void ScreenSaverInhibitor::release(quint32 id) {
    m_queue.async([this, id] {
        // A refused request left no cookie, and a first release takes it out, so releasing such an
        // id sends nothing.
        if (!m_cookies.contains(id)) return;
        const quint32 cookie = m_cookies.take(id);
        auto call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "UnInhibit");
        call << cookie;
        m_bus.call(call, QDBus::Block, kCallTimeoutMs);
    });
}

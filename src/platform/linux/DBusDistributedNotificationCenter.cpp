/*
 * Sends and receives notifications as one broadcast signal on the session bus. What any sender
 * posts comes out as `received`; the signals of a watched sender also come out as `receivedFrom`,
 * through a relay made for it. Without a session bus, posting and watching do nothing.
 */
#include "platform/linux/DBusDistributedNotificationCenter.h"

#include <QDBusMessage>

#include "platform/linux/DBusInput.h"

std::unique_ptr<DistributedNotificationCenter> DistributedNotificationCenter::createDefault() {
    return std::make_unique<DBusDistributedNotificationCenter>();
}

DBusDistributedNotificationCenter::DBusDistributedNotificationCenter()
    : m_bus(QDBusConnection::sessionBus()) {
    // The empty service name accepts every sender. m_connected records that the subscription was
    // made, not merely that the bus is up.
    if (m_bus.isConnected())
        m_connected = DBusInput::connect(m_bus, QString(), kPath, kInterface, kSignal, "sa{sv}",
                                         this, SLOT(onPosted(QString, QVariantMap)));
}

bool DBusDistributedNotificationCenter::isAvailable() const {
    return m_connected;
}

void DBusDistributedNotificationCenter::post(const QString& name, const QVariantMap& userInfo) {
    if (!m_bus.isConnected()) return;
    QDBusMessage message = QDBusMessage::createSignal(kPath, kInterface, kSignal);
    message << name << userInfo;
    // Only queues the signal: nobody confirms it, and having no listener is no error.
    m_bus.send(message);
}

namespace {

// Passes on the signals of one sender under its name.
class SenderRelay : public QObject {
    Q_OBJECT
public:
    // The center is also the parent, so the relay is deleted with it and m_center stays valid for
    // the relay's life.
    SenderRelay(QString sender, DistributedNotificationCenter* center)
        : QObject(center), m_sender(std::move(sender)), m_center(center) {}

public slots:
    void onPosted(const QString& name, const QVariantMap& userInfo) {
        emit m_center->receivedFrom(m_sender, name, userInfo);
    }

private:
    const QString m_sender;
    DistributedNotificationCenter* m_center;
};

}  // namespace

// The signal's arguments do not say which watched name it came from, so each relay remembers its
// own. Call this once per sender: a second relay would pass on every signal again.
void DBusDistributedNotificationCenter::watchSender(const QString& sender) {
    if (!m_bus.isConnected()) return;
    // Naming the service makes the bus deliver only its current owner's signals.
    auto* relay = new SenderRelay(sender, this);
    if (!DBusInput::connect(m_bus, sender, kPath, kInterface, kSignal, "sa{sv}", relay,
                            SLOT(onPosted(QString, QVariantMap))))
        delete relay;
}

void DBusDistributedNotificationCenter::onPosted(const QString& name, const QVariantMap& userInfo) {
    emit received(name, userInfo);
}

#include "DBusDistributedNotificationCenter.moc"

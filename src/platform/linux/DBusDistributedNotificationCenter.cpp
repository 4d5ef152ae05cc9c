#include "platform/linux/DBusDistributedNotificationCenter.h"

#include <QDBusMessage>

std::unique_ptr<DistributedNotificationCenter> DistributedNotificationCenter::createDefault() {
    return std::make_unique<DBusDistributedNotificationCenter>();
}

DBusDistributedNotificationCenter::DBusDistributedNotificationCenter()
    : m_bus(QDBusConnection::sessionBus()) {
    if (m_bus.isConnected())
        m_connected = m_bus.connect(QString(), kPath, kInterface, kSignal, this,
                                    SLOT(onPosted(QString, QVariantMap)));
}

bool DBusDistributedNotificationCenter::isAvailable() const {
    return m_connected;
}

void DBusDistributedNotificationCenter::post(const QString& name, const QVariantMap& userInfo) {
    if (!m_bus.isConnected()) return;
    QDBusMessage message = QDBusMessage::createSignal(kPath, kInterface, kSignal);
    message << name << userInfo;
    m_bus.send(message);
}

void DBusDistributedNotificationCenter::onPosted(const QString& name, const QVariantMap& userInfo) {
    emit received(name, userInfo);
}

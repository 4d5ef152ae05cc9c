#pragma once

#include <QDBusConnection>

#include "platform/DockApplication.h"

class QDBusMessage;

// The Dock application owns the bus name "com.quillfen.Wharfkin" on the
// session bus and posts its notifications as the distributed-notification
// signal. A signal counts only when its sender is that name's current owner.
class DBusDockApplication : public DockApplication {
    Q_OBJECT
public:
    explicit DBusDockApplication(const QDBusConnection& bus = QDBusConnection::sessionBus());

    bool isRunning() const override { return !m_owner.isEmpty(); }
    void checkRunning(QObject* context, std::function<void(bool)> answer) override;

private slots:
    void onPosted(const QString& name, const QVariantMap& userInfo, const QDBusMessage& message);

private:
    void setOwner(const QString& owner);

    QDBusConnection m_bus;
    QString m_owner;  // unique name of the Dock application's process, "" when none
};

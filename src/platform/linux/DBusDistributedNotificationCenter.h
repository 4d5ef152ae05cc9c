#pragma once

#include <QDBusConnection>

#include "platform/DistributedNotificationCenter.h"

// Distributed notifications as one D-Bus signal on the session bus:
//   path /com/quillfen/Notifications, interface com.quillfen.Notifications,
//   signal Posted(s name, a{sv} userInfo).
class DBusDistributedNotificationCenter : public DistributedNotificationCenter {
    Q_OBJECT
public:
    static constexpr const char* kPath = "/com/quillfen/Notifications";
    static constexpr const char* kInterface = "com.quillfen.Notifications";
    static constexpr const char* kSignal = "Posted";

    DBusDistributedNotificationCenter();
    bool isAvailable() const override;
    void post(const QString& name, const QVariantMap& userInfo) override;
    void watchSender(const QString& sender) override;

private slots:
    void onPosted(const QString& name, const QVariantMap& userInfo);

private:
    QDBusConnection m_bus;
    bool m_connected = false;
};

#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

#include "platform/ReduceMotion.h"

// Follows the desktop's "enable-animations" switch of the
// "org.gnome.desktop.interface" namespace through the settings portal: motion
// is reduced while animations are off. Without a portal, or without the key,
// it reports itself unavailable and motion is not reduced.
class PortalReduceMotion : public ReduceMotion {
    Q_OBJECT
public:
    explicit PortalReduceMotion(QDBusConnection bus = QDBusConnection::sessionBus());

    bool isAvailable() const override { return m_available; }
    bool isOn() const override { return m_on; }

private slots:
    // SettingChanged(namespace, key, value).
    void settingChanged(const QDBusMessage& message);

private:
    void apply(const QVariant& enableAnimations);

    bool m_available = false;
    bool m_on = false;
};

#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include "platform/DisplayBrightness.h"

// The built-in panel's backlight under /sys/class/backlight, set through the
// login manager's Session.SetBrightness (writing the sysfs file itself needs
// root). A level asked for counts as the level until the login manager has
// answered, so quick steps build on each other.
class LogindBacklight : public QObject, public DisplayBrightness {
    Q_OBJECT
public:
    explicit LogindBacklight(
        QDBusConnection bus = QDBusConnection::systemBus(),
        QString root = QStringLiteral("/sys/class/backlight"),
        QString session = QStringLiteral("/org/freedesktop/login1/session/auto"));

    std::optional<QString> builtInDisplay() const override;
    std::optional<float> brightness(const QString& display) const override;
    void setBrightness(const QString& display, float brightness) override;

private:
    std::optional<qint64> attribute(const QString& display, const char* name) const;

    QDBusConnection m_bus;
    QString m_root;
    QString m_session;
    struct Request {
        qint64 level;
        quint64 serial;
    };
    QHash<QString, Request> m_pending;
    quint64 m_serial = 0;
};

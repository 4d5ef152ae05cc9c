#pragma once

#include <QDBusConnection>
#include <QVariantMap>

#include "platform/ScreenCapture.h"
#include "platform/linux/PortalRequest.h"

// Screen capture through the desktop portal's screenshot interface; without
// a portal an area capture answers none, and a colour is picked from the
// pixel under a click on X11.
class PortalScreenCapture : public ScreenCapture {
public:
    explicit PortalScreenCapture(QDBusConnection bus = QDBusConnection::sessionBus());

    void captureArea(QObject* context,
                     std::function<void(std::optional<QString> file)> done) override;
    void pickColor(QObject* context,
                   std::function<void(std::optional<QColor> color)> done) override;

private:
    // `unavailable`, when given, runs in place of the answer when the portal
    // cannot take the call at all.
    void request(const QString& method, QVariantMap options, QObject* context,
                 PortalRequest::Answer answer, std::function<void()> unavailable = {});

    QDBusConnection m_bus;
    quint64 m_lastToken = 0;
};

#pragma once

#include <QDBusConnection>
#include <QVariantMap>

#include "platform/ScreenCapture.h"
#include "platform/linux/PortalRequest.h"

// Screen capture through the desktop portal's screenshot interface; without
// a portal every request answers none.
class PortalScreenCapture : public ScreenCapture {
public:
    explicit PortalScreenCapture(QDBusConnection bus = QDBusConnection::sessionBus());

    void captureArea(QObject* context,
                     std::function<void(std::optional<QString> file)> done) override;
    void pickColor(QObject* context,
                   std::function<void(std::optional<QColor> color)> done) override;

private:
    void request(const QString& method, QVariantMap options, QObject* context,
                 PortalRequest::Answer answer);

    QDBusConnection m_bus;
    quint64 m_lastToken = 0;
};

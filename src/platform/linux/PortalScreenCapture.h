#pragma once

#include <QDBusConnection>
#include <QVariantMap>

#include "platform/ScreenCapture.h"
#include "platform/SerialQueue.h"
#include "platform/linux/PortalRequest.h"

// Screen capture through the desktop portal's screenshot interface; without
// a portal, on X11, an area is selected by our own grab and saved in
// `folder`, and a colour is picked from the pixel under a click.
class PortalScreenCapture : public ScreenCapture {
public:
    PortalScreenCapture(QDBusConnection bus, QString folder);

    void captureArea(QObject* context, std::function<void(AreaCapture capture)> done) override;
    void pickColor(QObject* context,
                   std::function<void(std::optional<QColor> color)> done) override;

private:
    // `unavailable`, when given, runs in place of the answer when the portal
    // cannot take the call at all.
    void captureOnX11(QObject* context, std::function<void(AreaCapture)> done);
    void request(const QString& method, QVariantMap options, QObject* context,
                 PortalRequest::Answer answer, std::function<void()> unavailable = {});

    QDBusConnection m_bus;
    QString m_folder;
    quint64 m_lastToken = 0;
    SerialQueue m_queue{"brimlet.screenshot"};
};

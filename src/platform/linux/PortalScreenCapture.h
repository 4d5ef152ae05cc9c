#pragma once

#include <QDBusConnection>
#include <QVariantMap>

#include "platform/ScreenCapture.h"
#include "platform/SerialQueue.h"
#include "platform/linux/PortalRequest.h"
#include "platform/linux/X11AreaGrab.h"

// Screen capture through the desktop portal's screenshot interface. Where no
// portal offers it, or the portal's back end cannot do it (the GTK one outside
// GNOME answers every request as failed), on X11 an area is selected by our
// own grab and saved in `folder`, and a colour is picked from the pixel under
// a click. The portal saves into `portalFolder`, made before it is asked.
class PortalScreenCapture : public ScreenCapture {
public:
    PortalScreenCapture(QDBusConnection bus, QString folder, QString portalFolder = {});

    void captureArea(QObject* context, std::function<void(AreaCapture capture)> done) override;
    void captureAreaPicture(QObject* context,
                            std::function<void(AreaPicture picture)> done) override;
    void pickColor(QObject* context,
                   std::function<void(std::optional<QColor> color)> done) override;

private:
    // Our own selection; `unavailable` says, later, why none can start.
    void selectOnX11(QObject* context, X11AreaGrab::Done taken,
                     std::function<void(const QString&)> unavailable);
    // Asks the portal for `method` where its screenshot interface is of
    // `version` or later; `fallback` runs in place of the answer where it is
    // not, the call fails or the portal ends the request as failed.
    void request(const QString& method, uint version, QVariantMap options, QObject* context,
                 PortalRequest::Answer answer, std::function<void()> fallback);
    void call(const QString& method, QVariantMap options, QObject* context,
              PortalRequest::Answer answer, std::function<void()> fallback);

    QDBusConnection m_bus;
    QString m_folder;
    QString m_portalFolder;
    quint64 m_lastToken = 0;
    SerialQueue m_queue{"brimlet.screenshot"};
};

#include "platform/linux/PortalScreenCapture.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QUrl>

#include "platform/linux/X11ColorPicker.h"

std::unique_ptr<ScreenCapture> ScreenCapture::createDefault() {
    return std::make_unique<PortalScreenCapture>();
}

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");

// The portal's colour: a structure of three doubles, red, green and blue.
std::optional<QColor> colorFrom(const QVariant& value) {
    if (value.userType() != qMetaTypeId<QDBusArgument>()) return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)")) return std::nullopt;
    double rgb[3] = {};
    argument.beginStructure();
    argument >> rgb[0] >> rgb[1] >> rgb[2];
    argument.endStructure();
    for (double component : rgb)
        if (!(component >= 0 && component <= 1)) return std::nullopt;
    return QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]));
}

}  // namespace

PortalScreenCapture::PortalScreenCapture(QDBusConnection bus) : m_bus(std::move(bus)) {}

void PortalScreenCapture::captureArea(QObject* context,
                                      std::function<void(std::optional<QString>)> done) {
    request("Screenshot", {{"interactive", true}, {"modal", true}}, context,
            [done = std::move(done)](std::optional<QVariantMap> results) {
                const QUrl uri(results ? results->value("uri").toString() : QString());
                done(uri.isLocalFile() ? std::optional(uri.toLocalFile()) : std::nullopt);
            });
}

void PortalScreenCapture::pickColor(QObject* context,
                                    std::function<void(std::optional<QColor>)> done) {
    request(
        "PickColor", {}, context,
        [done](std::optional<QVariantMap> results) {
            done(results ? colorFrom(results->value("color")) : std::nullopt);
        },
        // Without a portal that picks colours, the pixel under a click.
        [context = QPointer<QObject>(context), done] {
            if (context) X11ColorPicker::pick(context, done);
        });
}

void PortalScreenCapture::request(const QString& method, QVariantMap options, QObject* context,
                                  PortalRequest::Answer answer, std::function<void()> unavailable) {
    const QString token = QStringLiteral("brimlet%1").arg(++m_lastToken);
    options.insert("handle_token", token);
    auto* pending = new PortalRequest(m_bus, context, std::move(answer));
    pending->listen(PortalRequest::expectedPath(m_bus, token));

    auto call = QDBusMessage::createMethodCall(kService, kPath, kScreenshot, method);
    call << QString() << options;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), pending);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, pending,
                     [pending, watcher, unavailable = std::move(unavailable)] {
                         watcher->deleteLater();
                         const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
                         if (reply.isError() && unavailable) {
                             pending->abandon();
                             unavailable();
                             return;
                         }
                         // Older portals may answer on another path than the one we expect.
                         if (reply.isError() || !pending->listen(reply.value().path()))
                             pending->finish(std::nullopt);
                     });
}

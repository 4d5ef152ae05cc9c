#include "platform/linux/PortalScreenCapture.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/linux/DBusInput.h"
#include "platform/linux/X11AreaGrab.h"
#include "platform/linux/X11ColorPicker.h"
#include "platform/linux/XdgScreenshotTool.h"

std::unique_ptr<ScreenCapture> ScreenCapture::createDefault() {
    // Our own screenshots go where the screenshot watcher looks first.
    return std::make_unique<PortalScreenCapture>(
        QDBusConnection::sessionBus(), XdgScreenshotTool().screenshotFolders().constFirst());
}

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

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

// A new file in `folder`, named as desktop screenshot tools name theirs, never
// replacing one; none when nothing could be written there.
std::optional<QString> saveScreenshot(const QImage& image, const QString& folder,
                                      const QDateTime& taken) {
    QDir().mkpath(folder);
    const QString stem =
        QDir(folder).filePath("Zrzut ekranu z " + taken.toString("yyyy-MM-dd HH-mm-ss"));
    for (int n = 1; n < 100; ++n) {
        QFile file(n == 1 ? stem + ".png" : QString("%1 (%2).png").arg(stem).arg(n));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists()) continue;
            return std::nullopt;
        }
        if (image.save(&file, "PNG")) return file.fileName();
        file.remove();
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

PortalScreenCapture::PortalScreenCapture(QDBusConnection bus, QString folder)
    : m_bus(std::move(bus)), m_folder(std::move(folder)) {}

void PortalScreenCapture::captureArea(QObject* context, std::function<void(AreaCapture)> done) {
    request(
        "Screenshot", 1, {{"interactive", true}, {"modal", true}}, context,
        [done](std::optional<QVariantMap> results) {
            const QUrl uri(results ? results->value("uri").toString() : QString());
            done({uri.isLocalFile() ? std::optional(uri.toLocalFile()) : std::nullopt, {}});
        },
        [this, context = QPointer<QObject>(context), done] {
            if (context) captureOnX11(context, done);
        });
}

void PortalScreenCapture::captureOnX11(QObject* context, std::function<void(AreaCapture)> done) {
    const QString unavailable =
        X11AreaGrab::select(context, [this, context, done](const QImage& area) {
            if (area.isNull()) return done({});
            m_queue.run<std::optional<QString>>(
                context,
                [area, folder = m_folder, taken = Platform::get<Clock>().now()] {
                    return saveScreenshot(area, folder, taken);
                },
                [done](std::optional<QString> file) {
                    done({file, {}});
                });
        });
    if (!unavailable.isEmpty())
        QTimer::singleShot(0, context, [done, unavailable] { done({std::nullopt, unavailable}); });
}

void PortalScreenCapture::pickColor(QObject* context,
                                    std::function<void(std::optional<QColor>)> done) {
    // The picker came with the interface's second version.
    request(
        "PickColor", 2, {}, context,
        [done](std::optional<QVariantMap> results) {
            done(results ? colorFrom(results->value("color")) : std::nullopt);
        },
        [context = QPointer<QObject>(context), done] {
            if (context) X11ColorPicker::pick(context, done);
        });
}

void PortalScreenCapture::request(const QString& method, uint version, QVariantMap options,
                                  QObject* context, PortalRequest::Answer answer,
                                  std::function<void()> fallback) {
    // Each request has a token of its own, also one that never reaches the
    // portal.
    options.insert("handle_token", QStringLiteral("brimlet%1").arg(++m_lastToken));
    auto get = QDBusMessage::createMethodCall(kService, kPath, kProperties, "Get");
    get << kScreenshot << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [this, watcher, method, version, options = std::move(options), context,
                      answer = std::move(answer), fallback = std::move(fallback)] {
                         watcher->deleteLater();
                         const QDBusPendingReply<QDBusVariant> reply = *watcher;
                         const std::optional<uint> offered =
                             reply.isError() ? std::nullopt
                                             : DBusInput::read<uint>(reply.value().variant());
                         if (offered && *offered >= version)
                             call(method, options, context, answer, fallback);
                         else
                             fallback();
                     });
}

void PortalScreenCapture::call(const QString& method, QVariantMap options, QObject* context,
                               PortalRequest::Answer answer, std::function<void()> fallback) {
    auto* pending = new PortalRequest(m_bus, context, std::move(answer), std::move(fallback));
    pending->listen(PortalRequest::expectedPath(m_bus, options.value("handle_token").toString()));

    auto message = QDBusMessage::createMethodCall(kService, kPath, kScreenshot, method);
    message << QString() << options;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), pending);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, pending, [pending, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) return pending->fail();
        // Older portals may answer on another path than the one we expect.
        if (!pending->listen(reply.value().path())) pending->finish(std::nullopt);
    });
}

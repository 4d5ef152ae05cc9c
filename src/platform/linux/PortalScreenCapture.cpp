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
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/linux/DBusInput.h"
#include "platform/linux/X11AreaGrab.h"
#include "platform/linux/X11ColorPicker.h"
#include "platform/linux/XdgScreenshotTool.h"

std::unique_ptr<ScreenCapture> ScreenCapture::createDefault() {
    // Our own screenshots go where the screenshot watcher looks first; the
    // portal's to the pictures folder.
    return std::make_unique<PortalScreenCapture>(
        QDBusConnection::sessionBus(), XdgScreenshotTool().screenshotFolders().constFirst(),
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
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

// What the portal's answer without a picture says. A cancel is all some
// portals answer when they cannot take the picture (KDE's without a
// compositor, after the user chose to save it), so it is said too.
QString withoutPicture(const std::optional<QVariantMap>& results, const char* missing) {
    return results ? QString::fromUtf8(missing) : QString::fromUtf8("Bez obrazu");
}

// The picture in a file the portal named. The portal, or whoever holds its
// name, may name anything: only a regular file that decodes is read, never
// through a link, and nothing waits for a FIFO's writer.
AreaPicture pictureAt(const QString& path) {
    const auto bytes = readRegularFile(path, 4 * kMaxImagePixels, FileLinks::Refuse);
    const QImage image = bytes ? decodeImage(*bytes) : QImage();
    if (image.isNull()) return {{}, QString::fromUtf8("Portal nie oddał obrazu zaznaczenia")};
    return {image, {}};
}

}  // namespace

PortalScreenCapture::PortalScreenCapture(QDBusConnection bus, QString folder, QString portalFolder)
    : m_bus(std::move(bus)), m_folder(std::move(folder)), m_portalFolder(std::move(portalFolder)) {}

void PortalScreenCapture::captureArea(QObject* context, std::function<void(AreaCapture)> done) {
    request(
        "Screenshot", 1, {{"interactive", true}, {"modal", true}}, context,
        [done](std::optional<QVariantMap> results) {
            const QUrl uri(results ? results->value("uri").toString() : QString());
            if (uri.isLocalFile()) return done({uri.toLocalFile(), {}});
            done({std::nullopt, withoutPicture(results, "Portal nie dał pliku")});
        },
        [this, context = QPointer<QObject>(context), done] {
            if (!context) return;
            selectOnX11(
                context,
                [this, context, done](const QImage& area) {
                    if (area.isNull()) return done({});
                    m_queue.run<AreaCapture>(
                        context,
                        [area, folder = m_folder, taken = Platform::get<Clock>().now()] {
                            const auto file = saveScreenshot(area, folder, taken);
                            if (file) return AreaCapture{file, {}};
                            return AreaCapture{std::nullopt,
                                               QString::fromUtf8("Nie można zapisać zrzutu w %1")
                                                   .arg(QDir::toNativeSeparators(folder))};
                        },
                        done);
                },
                [done](const QString& unavailable) {
                    done({std::nullopt, unavailable});
                });
        });
}

void PortalScreenCapture::captureAreaPicture(QObject* context,
                                             std::function<void(AreaPicture)> done) {
    request(
        "Screenshot", 1, {{"interactive", true}, {"modal", true}}, context,
        [this, context = QPointer<QObject>(context), done](std::optional<QVariantMap> results) {
            const QUrl uri(results ? results->value("uri").toString() : QString());
            if (!context) return;
            if (!uri.isLocalFile())
                return done({{}, withoutPicture(results, "Portal nie oddał obrazu zaznaczenia")});
            m_queue.run<AreaPicture>(
                context, [path = uri.toLocalFile()] { return pictureAt(path); }, done);
        },
        [this, context = QPointer<QObject>(context), done] {
            // Our own selection is held in memory: nothing of it goes to disk.
            if (context)
                selectOnX11(
                    context,
                    [done](const QImage& area) {
                        done({area, {}});
                    },
                    [done](const QString& unavailable) {
                        done({{}, unavailable});
                    });
        });
}

void PortalScreenCapture::selectOnX11(QObject* context, X11AreaGrab::Done taken,
                                      std::function<void(const QString&)> unavailable) {
    const QString reason = X11AreaGrab::select(context, std::move(taken));
    if (!reason.isEmpty())
        QTimer::singleShot(0, context, [unavailable, reason] { unavailable(reason); });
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
                         if (!offered || *offered < version) return fallback();
                         if (method != QLatin1String("Screenshot") || m_portalFolder.isEmpty())
                             return call(method, options, context, answer, fallback);
                         // A portal that cannot save into the pictures folder
                         // answers as if the user cancelled (KDE's, where a
                         // fresh account has none yet): our own selection
                         // takes over where the folder cannot be made.
                         m_queue.run<bool>(
                             context, [folder = m_portalFolder] { return QDir().mkpath(folder); },
                             [this, method, options, context, answer, fallback](bool made) {
                                 if (!made) return fallback();
                                 call(method, options, context, answer, fallback);
                             });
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

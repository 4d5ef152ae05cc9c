/*
 * Serves drop and flake pictures to QML by address. The source functions write the sizes into an
 * address; the engine passes the part after the provider's name to requestImage, where imageFor
 * reads the sizes back, checks their ranges and has PrecipitationCells draw the picture.
 */
#include "weather/PrecipitationImages.h"

#include <QQmlEngine>
#include <cmath>
#include <optional>

#include "weather/PrecipitationCells.h"

namespace {

const QString kProvider = QStringLiteral("precipitation");

QString number(double value) {
    // With 17 significant digits the parsed text gives back exactly the same double.
    return QString::number(value, 'g', 17);
}

// A finite number within (0, limit], or within [-limit, limit] when signed.
std::optional<double> bounded(const QString& text, double limit, bool isSigned = false) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    // NaN can be parsed as a number and slips past a greater-than comparison, so isfinite has to
    // catch it.
    if (!ok || !std::isfinite(value) || std::abs(value) > limit) return {};
    if (!isSigned && value <= 0) return {};
    return value;
}

}  // namespace

PrecipitationImages::PrecipitationImages() : QQuickImageProvider(QQuickImageProvider::Image) {}

void PrecipitationImages::installInto(QQmlEngine* engine) {
    // The engine takes ownership of the provider it is given.
    if (engine && !engine->imageProvider(kProvider))
        engine->addImageProvider(kProvider, new PrecipitationImages);
}

QString PrecipitationImages::streakSource(double length, double width, double tilt) {
    return "image://" + kProvider + "/streak/" + number(length) + "/" + number(width) + "/" +
           number(tilt);
}

QString PrecipitationImages::flakeSource(double radius) {
    return "image://" + kProvider + "/flake/" + number(radius);
}

QImage PrecipitationImages::imageFor(const QString& id) {
    const QStringList parts = id.split('/');
    if (parts.size() == 4 && parts[0] == "streak") {
        const auto length = bounded(parts[1], 200);
        const auto width = bounded(parts[2], 20);
        // The three limits also cap the picture's size: at their largest it is 2360 pixels a side.
        const auto tilt = bounded(parts[3], 1.4, true);  // below a right angle
        if (length && width && tilt) return PrecipitationCells::streakImage(*length, *width, *tilt);
    } else if (parts.size() == 2 && parts[0] == "flake") {
        if (const auto radius = bounded(parts[1], 50))
            return PrecipitationCells::flakeImage(*radius);
    }
    return {};
}

QImage PrecipitationImages::requestImage(const QString& id, QSize* size, const QSize&) {
    QImage image = imageFor(id);
    // The requested size is ignored and the picture's own size reported, 0 by 0 for a null image.
    if (size) *size = image.size();
    return image;
}

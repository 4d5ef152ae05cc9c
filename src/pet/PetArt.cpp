/*
 * Draws square pictures of the pet and keeps them in a cache held by ServiceRegistry. cgImage
 * snaps the head turn, builds a key from all the drawing parameters and paints through PetPainter
 * only on a miss; image calls it with fixed parameters. Snapping leaves thirteen possible turns,
 * so a moving head reuses pictures instead of adding one per angle.
 */
#include "pet/PetArt.h"

#include <QHash>
#include <QLocale>
#include <cmath>

#include "pet/PetPainter.h"
#include "platform/ServiceRegistry.h"

namespace {

struct ImageCacheTag;
using ImageCache = QHash<QString, QImage>;

ImageCache& imageCache() {
    return ServiceRegistry::state<ImageCacheTag, ImageCache>();
}

// The shortest text that reads back as the same number, always with a
// fractional part: 40.0, -0.125.
QString number(double value) {
    // QString::number ignores the system locale, so the separator is a point everywhere. 40 gives
    // "40" here and "40.0" below; an exponent form stays as it is.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains('.') && !text.contains('e') && !text.contains("inf") &&
        !text.contains("nan"))
        text += QStringLiteral(".0");
    return text;
}

QString partName(PetArt::Part part) {
    switch (part) {
        case PetArt::Part::All:
            return QStringLiteral("all");
        case PetArt::Part::Face:
            return QStringLiteral("face");
        case PetArt::Part::Eyes:
            return QStringLiteral("eyes");
    }
    return {};
}

QString eyesName(PetArt::Eyes eyes) {
    switch (eyes) {
        case PetArt::Eyes::Open:
            return QStringLiteral("open");
        case PetArt::Eyes::Closed:
            return QStringLiteral("closed");
        case PetArt::Eyes::Happy:
            return QStringLiteral("happy");
    }
    return {};
}

}  // namespace

const QList<double>& PetArt::yawSteps() {
    static const QList<double> steps = [] {
        QList<double> list;
        // Multiples of 0.125 are exact in binary, so i = 6 gives exactly 0 and i = 12 exactly
        // 0.75.
        for (int i = 0; i < 13; ++i) list << -0.75 + i * 0.125;
        return list;
    }();
    return steps;
}

double PetArt::snapYaw(double yaw) {
    double best = yawSteps().first();
    // The strict comparison keeps the earlier step on a tie: 0.0625 snaps to 0, not 0.125. Turns
    // beyond the range end at its edge, so 2.0 gives 0.75.
    for (double step : yawSteps())
        if (std::abs(step - yaw) < std::abs(best - yaw)) best = step;
    return best;
}

QString PetArt::cacheKey(NotchPet::Kind kind, double size, double scale, Eyes eyes, Part part,
                         double snappedYaw) {
    // A fox of size 40 at scale 2 gives "fox-40.0-2.0-open-all-0.0". Size and scale stay separate,
    // so size 20 at scale 4 is another entry despite the same 80 pixels.
    return QStringList{NotchPet::rawValue(kind), number(size),   number(scale),
                       eyesName(eyes),           partName(part), number(snappedYaw)}
        .join('-');
}

std::optional<QImage> PetArt::cgImage(NotchPet::Kind kind, double size, double scale, double yaw,
                                      Eyes eyes, Part part) {
    const double snapped = snapYaw(yaw);
    const QString key = cacheKey(kind, size, scale, eyes, part, snapped);
    ImageCache& cache = imageCache();
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;

    const double pixels = std::round(size * scale);  // halves away from zero
    // Must precede the cast, because converting NaN or an out-of-range double to int is undefined.
    // A refusal is not cached.
    if (!std::isfinite(pixels) || pixels < 1 || pixels > 4096) return std::nullopt;
    const int px = int(pixels);
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    image.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the image is copied into the cache and
        // returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(px / 100.0, px / 100.0);  // the design canvas, y down as drawn
        PetPainter pet(&painter);
        pet.skipEyes = part == Part::Face;
        pet.skipBody = part == Part::Eyes;
        pet.yaw = snapped;
        pet.draw(kind, eyes);
    }
    cache.insert(key, image);
    return image;
}

QImage PetArt::image(NotchPet::Kind kind, double size) {
    constexpr double kScale = 2.0;
    const auto picture = cgImage(kind, size, kScale, 0, Eyes::Open, Part::All);
    if (!picture) return {};
    QImage shown = *picture;
    // Detaches from the shared pixels, so the cached picture keeps its own ratio; size 40 yields
    // 80 pixels shown as 40 units.
    shown.setDevicePixelRatio(kScale);
    return shown;
}

qsizetype PetArt::cachedCount() {
    return imageCache().size();
}

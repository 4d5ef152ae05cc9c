/*
 * Finds an icon's main colour by a vote of its pixels. The image is drawn onto a small fixed
 * canvas, each vivid pixel adds its channels to the bucket of its hue, and the fullest bucket is
 * averaged.
 */
#include "companions/browser/sites/IconColor.h"

#include <QPainter>
#include <array>

namespace {

constexpr int kSide = 24;
constexpr int kBuckets = 12;
constexpr int kMinPixels = 12;

struct Bucket {
    int pixels = 0;
    double red = 0;
    double green = 0;
    double blue = 0;
};

}  // namespace

std::optional<QColor> dominantIconColor(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    QImage small(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show through the icon's transparent parts.
    small.fill(Qt::transparent);
    {
        QPainter painter(&small);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, kSide, kSide), image);
    }
    small = small.convertToFormat(QImage::Format_ARGB32);

    std::array<Bucket, kBuckets> buckets{};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const QColor pixel = small.pixelColor(x, y);
            // The saturation limit also keeps greys out, whose hue is -1 and would give no usable
            // index.
            if (pixel.alphaF() <= 0.6f || pixel.hsvSaturationF() <= 0.3f || pixel.valueF() <= 0.25f)
                continue;
            // Each bucket spans 30 degrees: hue 0.5 gives index 6. The remainder brings a hue of
            // exactly 1.0 back to bucket 0 instead of one past the end.
            const int index = int(pixel.hsvHueF() * kBuckets) % kBuckets;
            Bucket& bucket = buckets[size_t(index)];
            ++bucket.pixels;
            bucket.red += pixel.redF();
            bucket.green += pixel.greenF();
            bucket.blue += pixel.blueF();
        }
    }
    // Of equally full buckets, the first in hue order.
    const Bucket* fullest = &buckets.front();
    for (const Bucket& bucket : buckets)
        if (bucket.pixels > fullest->pixels) fullest = &bucket;
    // This also covers an icon with no vivid pixel, so the division below never meets zero.
    if (fullest->pixels < kMinPixels) return std::nullopt;
    const double n = fullest->pixels;
    return QColor::fromRgbF(float(fullest->red / n), float(fullest->green / n),
                            float(fullest->blue / n));
}

/*
 * Blurs a picture and blends the result with the sharp original, weighted by a mask. compose()
 * brings the picture to premultiplied 32-bit pixels, gets its blur from gaussianBlur(), scales the
 * mask to the same size and mixes channel by channel. gaussianBlur() runs three box blurs, each
 * along the rows and then the columns, between two buffers; the sliding sum in boxLine() keeps the
 * cost per pixel independent of sigma.
 */
#include "mirror/BackgroundBlur.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kPasses = 3;

// Widths of three box blurs that together come close to a Gaussian of `sigma`.
std::array<int, kPasses> boxWidths(double sigma) {
    // For sigma 12 the ideal width is about 24.02, so lower becomes 23 and upper 25; m is 1.5,
    // which rounds to 2, giving widths 23, 23 and 25.
    const double ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
    int lower = static_cast<int>(std::floor(ideal));
    // Only an odd width has a middle pixel, which keeps the blur from shifting the picture.
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m =
        (12 * sigma * sigma - kPasses * lower * lower - 4 * kPasses * lower - 3 * kPasses) /
        (-4 * lower - 4);
    const int lowerCount = static_cast<int>(std::lround(m));
    std::array<int, kPasses> widths{};
    for (int i = 0; i < kPasses; ++i) widths[i] = i < lowerCount ? lower : upper;
    return widths;
}

// One box pass along a line of `count` pixels `stride` words apart, edges
// clamped; reads `in`, writes `out`.
void boxLine(const quint32* in, quint32* out, int count, int stride, int radius) {
    const int width = 2 * radius + 1;
    auto at = [&](int i) { return in[std::clamp(i, 0, count - 1) * stride]; };
    // One running sum per channel. The first window is centred on pixel 0, so with clamping that
    // pixel counts radius + 1 times.
    std::array<int, 4> sum{};
    for (int i = -radius; i <= radius; ++i) {
        const quint32 p = at(i);
        for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xff;
    }
    for (int i = 0; i < count; ++i) {
        quint32 value = 0;
        // Adding half the width rounds to nearest: a sum of 104 over 23 pixels gives 5, not 4.
        for (int c = 0; c < 4; ++c) value |= quint32((sum[c] + width / 2) / width) << (8 * c);
        out[i * stride] = value;
        // The leaving pixel is read after earlier outputs were written, so `in` and `out` must not
        // overlap.
        const quint32 leaving = at(i - radius);
        const quint32 entering = at(i + radius + 1);
        for (int c = 0; c < 4; ++c)
            sum[c] += int((entering >> (8 * c)) & 0xff) - int((leaving >> (8 * c)) & 0xff);
    }
}

}  // namespace

QImage BackgroundBlur::gaussianBlur(const QImage& picture, double sigma) {
    QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || sigma <= 0) return image;
    const int w = image.width();
    const int h = image.height();
    // Rows are packed without gaps here, so a stride of w steps down exactly one column.
    std::vector<quint32> a(size_t(w) * h);
    std::vector<quint32> b(a.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const quint32*>(image.constScanLine(y)), w, &a[size_t(y) * w]);
    for (int width : boxWidths(sigma)) {
        const int radius = (width - 1) / 2;
        for (int y = 0; y < h; ++y) boxLine(&a[size_t(y) * w], &b[size_t(y) * w], w, 1, radius);
        // The column pass writes back into `a`, where the next box width and the final copy expect
        // the picture.
        for (int x = 0; x < w; ++x) boxLine(&b[x], &a[x], h, w, radius);
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(&a[size_t(y) * w], w, reinterpret_cast<quint32*>(image.scanLine(y)));
    return image;
}

QImage BackgroundBlur::compose(const QImage& picture, const QImage& mask, double sigma) {
    if (picture.isNull() || mask.isNull()) return {};
    const QImage sharp = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage blurred = gaussianBlur(sharp, sigma);
    const QImage person =
        mask.convertToFormat(QImage::Format_Grayscale8)
            .scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out(sharp.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        const auto* s = reinterpret_cast<const quint32*>(sharp.constScanLine(y));
        const auto* bl = reinterpret_cast<const quint32*>(blurred.constScanLine(y));
        const uchar* m = person.constScanLine(y);
        auto* o = reinterpret_cast<quint32*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int weight = m[x];
            quint32 value = 0;
            for (int c = 0; c < 4; ++c) {
                const int front = (s[x] >> (8 * c)) & 0xff;
                const int back = (bl[x] >> (8 * c)) & 0xff;
                // Weight 255 keeps the sharp value and 0 the blurred one; 127 rounds to nearest.
                // Front 200, back 100 and weight 128 give 150.
                value |= quint32((front * weight + back * (255 - weight) + 127) / 255) << (8 * c);
            }
            o[x] = value;
        }
    }
    return out;
}

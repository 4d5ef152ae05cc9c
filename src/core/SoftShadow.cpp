#include "core/SoftShadow.h"

#include <QImage>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One pass of a running-sum box blur over the rows (or columns) of an 8-bit
// alpha image. Works on the raw bits: a scan line looked up per pixel costs
// more than the blur itself.
void boxBlur(QImage& image, int radius, bool horizontal) {
    const int w = image.width(), h = image.height();
    const qsizetype stride = image.bytesPerLine();
    uchar* bits = image.bits();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    const qsizetype lineStep = horizontal ? stride : 1, pixelStep = horizontal ? 1 : stride;
    const int window = 2 * radius + 1;
    std::vector<uchar> line(length);
    for (int l = 0; l < lines; ++l) {
        uchar* first = bits + l * lineStep;
        for (int i = 0; i < length; ++i) line[i] = first[i * pixelStep];
        int sum = 0;
        for (int i = 0; i <= std::min(radius, length - 1); ++i) sum += line[i];
        for (int i = 0; i < length; ++i) {
            first[i * pixelStep] = uchar(sum / window);
            const int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= line[out];
            if (in < length) sum += line[in];
        }
    }
}

}  // namespace

void SoftShadow::paint(QPainter& painter, const QRectF& bounds, const QColor& color, qreal radius,
                       const std::function<void(QPainter&)>& draw) {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size = (bounds.size() * dpr).toSize();
    if (size.isEmpty() || color.alpha() == 0) return;

    QImage mask(size, QImage::Format_Alpha8);
    mask.setDevicePixelRatio(dpr);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-bounds.topLeft());
        draw(p);
    }
    // Three box passes come close to a Gaussian; a blur radius is about two
    // standard deviations.
    const qreal sigma = radius * dpr / 2;
    const int box = std::max(0, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    if (box > 0)
        for (int pass = 0; pass < 3; ++pass) {
            boxBlur(mask, box, true);
            boxBlur(mask, box, false);
        }

    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(dpr);
    shadow.fill(color);
    {
        QPainter p(&shadow);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
    }
    painter.drawImage(bounds.topLeft(), shadow);
}

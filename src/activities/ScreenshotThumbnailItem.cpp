/*
 * Draws an image scaled to a bounded size, over a shadow and under a border. Setting an image
 * derives the implicit size from it and schedules a repaint; painting computes the same fitted
 * size again, so layout and drawing agree.
 */
#include "activities/ScreenshotThumbnailItem.h"

#include <QPainter>
#include <QPainterPath>

#include "core/SoftShadow.h"

ScreenshotThumbnailItem::ScreenshotThumbnailItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

QSizeF ScreenshotThumbnailItem::fittedSize(QSize imageSize) {
    if (imageSize.isEmpty()) return {};
    // Smaller images are enlarged too. 1920 × 1080 is limited by the height and gives about 113.8
    // × 64.
    return QSizeF(imageSize).scaled(kMaximumSize, Qt::KeepAspectRatio);
}

void ScreenshotThumbnailItem::setImage(const QImage& image) {
    if (image == m_image) return;
    m_image = image;
    const QSizeF picture = pictureSize();
    // Shadow room is 4 on either side and 4 + 2 below, with none above: a 120 × 64 picture needs
    // 128 × 70.
    setImplicitSize(picture.width() + 2 * kShadowRadius,
                    picture.height() + kShadowRadius + kShadowOffset);
    emit imageChanged();
    update();
}

void ScreenshotThumbnailItem::paint(QPainter* painter) {
    const QSizeF size = pictureSize();
    if (size.isEmpty()) return;
    // Centred across, at the top: the shadow falls below.
    const QRectF frame(QPointF((width() - size.width()) / 2, 0), size);
    QPainterPath outline;
    outline.addRoundedRect(frame, kCornerRadius, kCornerRadius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    SoftShadow::paint(
        *painter, boundingRect(), QColor::fromRgbF(0, 0, 0, 0.5), kShadowRadius,
        [&](QPainter& p) { p.fillPath(outline.translated(0, kShadowOffset), Qt::black); });
    // The clip must end before the border is drawn, or it would cut off the outer half of the pen.
    painter->save();
    painter->setClipPath(outline);
    painter->drawImage(frame, m_image);
    painter->restore();
    painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.25), 1));
    painter->drawPath(outline);
}

/*
 * Draws a clipboard image scaled and centred in the item; fittedRect decides the place, and paint
 * clips to its rounded outline.
 */
#include "widgets/ClipThumbnailItem.h"

#include <QPainter>
#include <QPainterPath>

ClipThumbnailItem::ClipThumbnailItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void ClipThumbnailItem::setImage(const QImage& image) {
    if (image == m_image) return;
    m_image = image;
    emit imageChanged();
    update();
}

QRectF ClipThumbnailItem::fittedRect(const QSizeF& imageSize, const QRectF& bounds) {
    // A null image has size 0 x 0 and ends here; paint then draws nothing.
    if (imageSize.isEmpty() || bounds.isEmpty()) return {};
    // Small images are enlarged too: 300 x 200 in bounds of 150 x 150 gives 150 x 100, placed 25
    // below the top.
    const QSizeF shown = imageSize.scaled(bounds.size(), Qt::KeepAspectRatio);
    QRectF rect(QPointF(), shown);
    rect.moveCenter(bounds.center());
    return rect;
}

void ClipThumbnailItem::paint(QPainter* painter) {
    const QRectF target = fittedRect(m_image.size(), boundingRect());
    if (target.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(target, kCornerRadius, kCornerRadius);
    painter->setClipPath(clip);
    painter->drawImage(target, m_image);
}

/*
 * Paints a picture clipped to a rounded rectangle; each setter ignores an equal value, else stores
 * it, signals and asks for a repaint.
 */
#include "companions/editors/ExportThumbnailItem.h"

#include <QPainter>
#include <QPainterPath>

ExportThumbnailItem::ExportThumbnailItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void ExportThumbnailItem::setImage(const QImage& image) {
    if (image == m_image) return;
    m_image = image;
    emit imageChanged();
    update();
}

void ExportThumbnailItem::setRadius(double radius) {
    if (radius == m_radius) return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void ExportThumbnailItem::paint(QPainter* painter) {
    // Without a picture nothing is drawn.
    if (m_image.isNull()) return;
    const QRectF bounds = boundingRect();
    QPainterPath outline;
    outline.addRoundedRect(bounds, m_radius, m_radius);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip must be set before drawing, as it affects only what is painted after it.
    painter->setClipPath(outline);
    painter->drawImage(bounds, m_image);
}

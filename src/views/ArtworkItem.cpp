/*
 * Paints an image, or a grey gradient in its absence, inside a rounded rectangle. The setters
 * ignore equal values, and otherwise store the new one, announce it and ask for a repaint. paint
 * gets the part of the image to show from fillSource unless stretching is on.
 */
#include "views/ArtworkItem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

ArtworkItem::ArtworkItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void ArtworkItem::setImage(const QImage& image) {
    if (image == m_image) return;
    m_image = image;
    emit imageChanged();
    update();
}

void ArtworkItem::setRadius(double radius) {
    if (radius == m_radius) return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void ArtworkItem::setStretch(bool stretch) {
    if (stretch == m_stretch) return;
    m_stretch = stretch;
    emit stretchChanged();
    update();
}

QRectF ArtworkItem::fillSource(const QSizeF& imageSize, const QSizeF& target) {
    // Keeps zero sizes out of the divisions below; the result is then an empty rectangle.
    if (imageSize.isEmpty() || target.isEmpty()) return {};
    // The larger ratio is the one that leaves no gap. A 300 by 200 image in a 100 by 100 target
    // gives 0.5, so a 200 by 200 part is shown, starting at (50, 0).
    const double scale =
        std::max(target.width() / imageSize.width(), target.height() / imageSize.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return {
        QPointF((imageSize.width() - shown.width()) / 2, (imageSize.height() - shown.height()) / 2),
        shown};
}

void ArtworkItem::paint(QPainter* painter) {
    const QRectF bounds = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    // An item made not smooth shows its pixels' hard edges.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth());
    QPainterPath clip;
    clip.addRoundedRect(bounds, m_radius, m_radius);
    // Set before either branch draws, so image and placeholder get the same corners.
    painter->setClipPath(clip);
    if (hasImage()) {
        painter->drawImage(
            bounds, m_image,
            m_stretch ? QRectF(m_image.rect()) : fillSource(m_image.size(), bounds.size()));
        return;
    }
    QLinearGradient placeholder(bounds.topLeft(), bounds.bottomLeft());
    placeholder.setColorAt(0, QColor::fromRgbF(0.28, 0.28, 0.28));
    placeholder.setColorAt(1, QColor::fromRgbF(0.14, 0.14, 0.14));
    painter->fillRect(bounds, placeholder);
}

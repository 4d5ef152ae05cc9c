/*
 * Paints the icon centred over its shadow, rendering the image anew at each paint for the window's
 * current pixel ratio.
 */
#include "settings/AppIconItem.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>

#include "core/AppIcon.h"
#include "core/SoftShadow.h"

AppIconItem::AppIconItem(QQuickItem* parent) : PaintedItem(parent) {
    setImplicitSize(kIconSize + 2 * kMargin, kIconSize + 2 * kMargin);
    setAntialiasing(true);
}

void AppIconItem::setIconSize(double size) {
    if (size == m_iconSize) return;
    m_iconSize = size;
    // The margin counts on both sides: a size of 88 gives 88 + 2 × 16 = 120.
    setImplicitSize(size + 2 * kMargin, size + 2 * kMargin);
    update();
    emit iconSizeChanged();
}

void AppIconItem::paint(QPainter* painter) {
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QRectF icon((width() - m_iconSize) / 2, (height() - m_iconSize) / 2, m_iconSize,
                      m_iconSize);
    // Drawn from the vector source at the screen's scale: sharp everywhere.
    QImageReader reader(kAppIconPath);
    // The size is in device pixels: 88 points at a ratio of 2 are read as 176 × 176. Setting the
    // ratio on the image afterwards makes it measure 88 points again when drawn.
    reader.setScaledSize((icon.size() * scale).toSize());
    QImage image = reader.read();
    if (image.isNull()) return;
    image.setDevicePixelRatio(scale);
    SoftShadow::paint(*painter, boundingRect(), QColor::fromRgbF(0, 0, 0, 0.35), 8,
                      [&](QPainter& p) { p.drawImage(icon.translated(0, 4), image); });
    painter->drawImage(icon, image);
}

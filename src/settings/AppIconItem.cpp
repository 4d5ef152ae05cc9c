#include "settings/AppIconItem.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>

#include "core/SoftShadow.h"

AppIconItem::AppIconItem(QQuickItem* parent) : PaintedItem(parent) {
    setImplicitSize(kIconSize + 2 * kMargin, kIconSize + 2 * kMargin);
    setAntialiasing(true);
}

void AppIconItem::paint(QPainter* painter) {
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QRectF icon((width() - kIconSize) / 2, (height() - kIconSize) / 2, kIconSize, kIconSize);
    // Drawn from the vector source at the screen's scale: sharp everywhere.
    QImageReader reader(kIconPath);
    reader.setScaledSize((icon.size() * scale).toSize());
    QImage image = reader.read();
    if (image.isNull()) return;
    image.setDevicePixelRatio(scale);
    SoftShadow::paint(*painter, boundingRect(), QColor::fromRgbF(0, 0, 0, 0.35), 8,
                      [&](QPainter& p) { p.drawImage(icon.translated(0, 4), image); });
    painter->drawImage(icon, image);
}

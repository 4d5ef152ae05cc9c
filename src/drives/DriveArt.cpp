/*
 * A Qt Quick item that repaints when its size, its style or the accent colour changes, drawing the
 * picture DriveArtPainter renders at the window's pixel density.
 */
#include "drives/DriveArt.h"

#include <QPainter>
#include <QQuickWindow>

#include "core/Accent.h"
#include "drives/DriveArtPainter.h"

DriveArt::DriveArt(QQuickItem* parent) : PaintedItem(parent) {
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
    connect(&Accent::shared(), &Accent::changed, this, [this] { update(); });
}

void DriveArt::setStyle(const QVariant& style) {
    // A value of another type leaves the current style in place.
    if (!style.canConvert<DriveInfo::Style>()) return;
    const auto next = style.value<DriveInfo::Style>();
    if (next == m_style) return;
    m_style = next;
    update();
    emit styleChanged();
}

void DriveArt::paint(QPainter* painter) {
    // An item not yet in a window has no density to ask for.
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QImage picture = DriveArtPainter::render(size(), m_style, Accent::accentColor(), scale);
    if (!picture.isNull()) painter->drawImage(QRectF(QPointF(0, 0), size()), picture);
}

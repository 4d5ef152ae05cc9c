#include "weather/CloudItem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include "weather/WeatherSceneRenderer.h"

namespace {

// What the outline cuts from its bounding rectangle, each corner reaching a
// little beyond that rectangle: smoothed when drawn, a cloud beyond the edge,
// which the parent cuts, would otherwise bleed into the corner.
QPainterPath cornersOf(const QPainterPath& outline) {
    constexpr double reach = 2;
    const QRectF bounds = outline.boundingRect();
    const QRectF wide = bounds.adjusted(-reach, -reach, reach, reach);
    QPainterPath cut;
    cut.addRect(bounds);
    QPainterPath corners;
    for (const QPolygonF& piece : cut.subtracted(outline).toSubpathPolygons()) {
        QRectF square = piece.boundingRect();
        if (square.left() <= bounds.left()) square.setLeft(wide.left());
        if (square.top() <= bounds.top()) square.setTop(wide.top());
        if (square.right() >= bounds.right()) square.setRight(wide.right());
        if (square.bottom() >= bounds.bottom()) square.setBottom(wide.bottom());
        corners.addRect(square);
    }
    return corners.subtracted(outline);
}

}  // namespace

CloudItem::CloudItem(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void CloudItem::setTopColor(const QColor& color) {
    if (color == m_top) return;
    m_top = color;
    emit colorsChanged();
    update();
}

void CloudItem::setBottomColor(const QColor& color) {
    if (color == m_bottom) return;
    m_bottom = color;
    emit colorsChanged();
    update();
}

void CloudItem::setOutline(const QVariant& value) {
    const QPainterPath outline = value.value<QPainterPath>();
    if (outline == m_outline) return;
    m_outline = outline;
    m_corners = cornersOf(outline);
    update();
    emit outlineChanged();
}

void CloudItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    PaintedItem::geometryChange(newGeometry, oldGeometry);
    // A cloud clear of the corners looks the same wherever it is.
    if (m_corners.intersects(newGeometry) || m_corners.intersects(oldGeometry)) update();
}

void CloudItem::paint(QPainter* painter) {
    const double w = width();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!m_corners.isEmpty()) {
        QPainterPath kept;
        kept.addRect(boundingRect());
        painter->setClipPath(kept.subtracted(m_corners.translated(-position())));
    }
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    // The unit outline spans −0.5 … 0.5 across and −0.36 … 0.17 down.
    QTransform fit;
    fit.translate(0.5 * w, 0.36 * w);
    fit.scale(w, w);
    painter->fillPath(fit.map(WeatherSceneRenderer::cloudShape()), gradient);
}

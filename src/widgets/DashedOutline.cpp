/*
 * Strokes a dashed, rounded border that stays wholly inside the item. The setters share one
 * compare-and-store helper, and its signal also triggers the repaint.
 */
#include "widgets/DashedOutline.h"

#include <QPainter>

DashedOutline::DashedOutline(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &DashedOutline::changed, this, [this] { update(); });
}

template <class T>
void DashedOutline::assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit changed();
}

void DashedOutline::setRadius(double radius) {
    assign(m_radius, radius);
}
void DashedOutline::setColor(const QColor& color) {
    assign(m_color, color);
}
void DashedOutline::setLineWidth(double width) {
    assign(m_lineWidth, width);
}
void DashedOutline::setDashes(const QList<qreal>& dashes) {
    assign(m_dashes, dashes);
}

void DashedOutline::paint(QPainter* painter) {
    // Returning here also keeps the division by the width below from meeting zero.
    if (m_lineWidth <= 0) return;
    QPen pen(m_color, m_lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    // The pen counts dashes in line widths.
    QList<qreal> pattern;
    for (qreal length : m_dashes) pattern << length / m_lineWidth;
    // Qt takes dashes and gaps in pairs, so an empty or odd list leaves the line solid. Lengths 6
    // and 3 at width 2 become 3 and 1.5.
    if (pattern.size() >= 2 && pattern.size() % 2 == 0) pen.setDashPattern(pattern);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The stroke lies inside the shape: the path runs half a line in.
    const double inset = m_lineWidth / 2;
    const QRectF rect = boundingRect().adjusted(inset, inset, -inset, -inset);
    // Radius 10 at width 2 gives a path radius of 9, so the stroke's outer edge keeps the radius
    // of 10.
    const double r = std::max(0.0, m_radius - inset);
    painter->drawRoundedRect(rect, r, r);
}

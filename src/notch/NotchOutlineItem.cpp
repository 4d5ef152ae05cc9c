/*
 * Passes each real change of a radius or the island flag through one signal that schedules a
 * repaint, and tests points against the path for the current bounds.
 */
#include "notch/NotchOutlineItem.h"

NotchOutlineItem::NotchOutlineItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &NotchOutlineItem::outlineChanged, this, [this] { update(); });
}

void NotchOutlineItem::setTopRadius(double r) {
    assign(m_shape.topRadius, r);
}
void NotchOutlineItem::setBottomRadius(double r) {
    assign(m_shape.bottomRadius, r);
}
void NotchOutlineItem::setIsland(bool island) {
    assign(m_shape.island, island);
}

bool NotchOutlineItem::contains(const QPointF& point) const {
    return m_shape.path(boundingRect()).contains(point);
}

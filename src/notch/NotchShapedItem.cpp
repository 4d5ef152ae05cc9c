/*
 * Routes the outline setters through assign, so an equal value emits nothing, and sets
 * ItemHasContents so subclasses can draw.
 */
#include "notch/NotchShapedItem.h"

NotchShapedItem::NotchShapedItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void NotchShapedItem::setTopRadius(double r) {
    assign(m_shape.topRadius, r);
}
void NotchShapedItem::setBottomRadius(double r) {
    assign(m_shape.bottomRadius, r);
}
void NotchShapedItem::setIsland(bool island) {
    assign(m_shape.island, island);
}

/*
 * Clears what lies outside the outline of another item, the mask, and repaints whenever that mask
 * changes.
 */
#include "notch/MagnetCutItem.h"

MagnetCutItem::MagnetCutItem(QQuickItem* parent) : OutlineCompositeItem(parent) {
    setMode(ClearOutside);
}

void MagnetCutItem::setMask(MagnetMaskItem* mask) {
    if (m_mask == mask) return;
    // Otherwise the previous mask would go on triggering repaints here.
    if (m_mask) m_mask->disconnect(this);
    m_mask = mask;
    // The cut follows each step of the mask's spring and its outline.
    if (mask) {
        connect(mask, &MagnetMaskItem::changed, this, [this] { update(); });
        connect(mask, &NotchOutlineItem::outlineChanged, this, [this] { update(); });
    }
    update();
    emit maskChanged();
}

QPainterPath MagnetCutItem::outline(const QRectF& rect) const {
    // Without a mask, or once it is destroyed, the base class's outline applies.
    return m_mask ? m_mask->path(rect) : OutlineCompositeItem::outline(rect);
}

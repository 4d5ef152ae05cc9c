#include "core/PaintedItem.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

PaintedItem::PaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

bool PaintedItem::dropsHiddenPicture() const {
    const QQuickWindow* shown = window();
    return shown && shown->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

void PaintedItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    // The next sync drops the picture of a hidden item, or paints the item
    // that shows again.
    if (change == ItemVisibleHasChanged && dropsHiddenPicture()) update();
}

QSGNode* PaintedItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) {
    if (!isVisible() && dropsHiddenPicture()) {
        // As the painted item itself does when it has no size.
        delete oldNode;
        return nullptr;
    }
    return QQuickPaintedItem::updatePaintNode(oldNode, data);
}

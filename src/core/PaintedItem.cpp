#include "core/PaintedItem.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

#include "core/PictureNode.h"

PaintedItem::PaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

bool PaintedItem::onSoftware() const {
    const QQuickWindow* shown = window();
    return shown && shown->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

void PaintedItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    // The next sync drops the picture of a hidden item, or paints the item
    // that shows again.
    if (change == ItemVisibleHasChanged && onSoftware()) update();
}

QSGNode* PaintedItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) {
    if (!onSoftware()) return QQuickPaintedItem::updatePaintNode(oldNode, data);
    const QSize size(qRound(width()), qRound(height()));
    if (!isVisible() || blank() || size.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<PictureNode*>(oldNode);
    if (!node) node = new PictureNode(*window());
    const QSize shown = textureSize().isEmpty() ? size : textureSize();
    node->paint(*this, shown * window()->effectiveDevicePixelRatio());
    return node;
}

#include "core/PaintedItem.h"

#include <QQuickWindow>
#include <QSGOpacityNode>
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
    if (!onSoftware()) return updatePainterNode(oldNode, data);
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

QSGNode* PaintedItem::updatePainterNode(QSGNode* oldNode, UpdatePaintNodeData* data) {
    // The painter node keeps its picture; a blank item's hangs under a node
    // of no opacity, which the renderer skips: a picture of nothing over the
    // whole item would still be blended in at every frame of the window.
    QSGNode* painter = oldNode;
    if (oldNode && oldNode->type() == QSGNode::OpacityNodeType) {
        painter = oldNode->firstChild();
        if (painter) oldNode->removeChildNode(painter);
        delete oldNode;
    }
    QSGNode* node = QQuickPaintedItem::updatePaintNode(painter, data);
    if (!node || !blank()) return node;
    // The node drawn until now still hangs in the item's node.
    if (QSGNode* parent = node->parent()) parent->removeChildNode(node);
    auto* hidden = new QSGOpacityNode;
    hidden->setOpacity(0);
    hidden->appendChildNode(node);
    return hidden;
}

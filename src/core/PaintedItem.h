#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickPaintedItem>

// A painted item that keeps its picture once on the software scene graph and
// gives the picture's memory back while it is hidden or blank.
//
// The software renderer keeps a painted item's picture twice (the picture
// and the texture made from it before the first paint), so there the item
// paints into a picture of its own that the texture shares. The scene graph
// keeps a painted item's picture for as long as the item lives, shown or
// not, and views hide many painted items for good stretches (outline
// variants, rain, holiday layers, editing marks), so there the picture is
// dropped when the item hides and painted afresh when it shows again. Where
// shaders run, an effect may draw an item hidden inside its source, so the
// picture stays; a blank item's is kept from being drawn, as a picture of
// nothing costs a window of the item's size a blend at every frame.
class PaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit PaintedItem(QQuickItem* parent = nullptr);

    // Whether the item paints nothing at all as it stands (say, a theme
    // without that layer): then it is not drawn, and it holds no picture on
    // the software scene graph. A change of it calls update(), as any change
    // of what the item paints does.
    virtual bool blank() const { return false; }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    bool onSoftware() const;
    // The default scene graph's painter node, not drawn while blank.
    QSGNode* updatePainterNode(QSGNode* oldNode, UpdatePaintNodeData* data);
};

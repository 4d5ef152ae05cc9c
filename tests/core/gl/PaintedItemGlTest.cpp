#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSGNode>
#include <QSGOpacityNode>

#include "support/PaintedSwatch.h"

namespace {

// How many geometry nodes of `node` the renderer draws: none below a node
// of no opacity.
int drawnGeometry(const QSGNode* node) {
    if (!node) return 0;
    if (node->type() == QSGNode::OpacityNodeType &&
        static_cast<const QSGOpacityNode*>(node)->opacity() == 0)
        return 0;
    int drawn = node->type() == QSGNode::GeometryNodeType ? 1 : 0;
    for (const QSGNode* child = node->firstChild(); child; child = child->nextSibling())
        drawn += drawnGeometry(child);
    return drawn;
}

// Remembers what its node draws after each sync.
class WatchedSwatch : public PaintedSwatch {
public:
    using PaintedSwatch::PaintedSwatch;
    int drawn = -1;

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override {
        QSGNode* node = PaintedSwatch::updatePaintNode(old, data);
        drawn = drawnGeometry(node);
        return node;
    }
};

// Where shaders run, a blank item is not drawn at all (a picture of nothing
// would be blended over the window at every frame), and it shows what it
// paints again once it is no longer blank, however often it turns; the items
// in it are drawn all along.
TEST(PaintedItemOnOpenGl, ABlankItemIsNotDrawn) {
    QQuickWindow window;
    window.setColor(Qt::green);
    window.resize(40, 40);
    WatchedSwatch swatch(window.contentItem());
    swatch.setSize(QSizeF(20, 20));
    // An item in it, whose node hangs beside the item's own picture.
    PaintedSwatch inside(&swatch);
    inside.setPosition(QPointF(15, 15));
    inside.setSize(QSizeF(5, 5));
    inside.colour = Qt::magenta;
    window.show();
    const auto at = [&](int x = 10, int y = 10) { return QColor(window.grabWindow().pixel(x, y)); };
    ASSERT_EQ(window.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    ASSERT_EQ(at(), QColor(Qt::red));
    EXPECT_EQ(swatch.drawn, 1);

    for (const QColor colour : {Qt::blue, Qt::yellow}) {
        swatch.isBlank = true;
        swatch.update();
        EXPECT_EQ(at(), QColor(Qt::green));
        EXPECT_EQ(swatch.drawn, 0);
        EXPECT_EQ(at(17, 17), QColor(Qt::magenta));
        swatch.isBlank = false;
        swatch.colour = colour;
        swatch.update();
        EXPECT_EQ(at(), colour);
        EXPECT_EQ(swatch.drawn, 1);
    }
    // An item that shrinks to nothing while blank, and grows back.
    swatch.isBlank = true;
    swatch.update();
    swatch.setSize(QSizeF());
    EXPECT_EQ(at(), QColor(Qt::green));
    swatch.isBlank = false;
    swatch.setSize(QSizeF(20, 20));
    EXPECT_EQ(at(), QColor(Qt::yellow));
    EXPECT_EQ(at(17, 17), QColor(Qt::magenta));
}

}  // namespace

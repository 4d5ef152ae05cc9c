#pragma once

#include <QImage>
#include <QSGNode>
#include <memory>
#include <vector>

class PaintedItem;
class QQuickWindow;
class QSGImageNode;
class QSGTexture;

// A painted item's picture on the software scene graph, kept once. The
// texture made from the picture shares its pixels, so the picture is painted
// again in place after the texture lets go of it, and a texture that took a
// copy of its own leaves the picture to it. An item whose middle columns are
// alike keeps its outer parts and a sliver of the middle, stretched across.
class PictureNode : public QSGNode {
public:
    // A stretchable node can keep an item's alike middle as a sliver.
    PictureNode(QQuickWindow& window, bool stretchable);
    ~PictureNode() override;

    bool stretchable() const { return stretchable_; }

    // Paints `item` afresh at its size, with its fill colour, antialiasing
    // and smoothing, `pixels` being the picture's size in device pixels.
    void paint(PaintedItem& item, QSize pixels);

private:
    // Columns of the picture: the left part, the middle sliver and the right
    // part, in device pixels; no sliver where the picture is kept whole.
    struct Columns {
        int left;
        int sliver;
        int right;
    };
    // A piece of the scene: columns [from, to) of the kept picture shown on
    // device pixel columns [at, until).
    struct Piece {
        double from, to, at, until;
    };
    Columns columns(const PaintedItem& item, QSize pixels) const;
    std::vector<Piece> pieces(const Columns& cut, QSize pixels) const;
    static void paintWhole(PaintedItem& item, QImage& picture);
    void keep(QSize size, QImage::Format format);

    QQuickWindow& window_;
    const bool stretchable_;
    std::vector<QSGImageNode*> pieces_;
    std::unique_ptr<QSGTexture> texture_;
    QImage picture_;
};

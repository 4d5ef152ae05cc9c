#pragma once

#include <QImage>
#include <QSGNode>
#include <memory>

class QQuickPaintedItem;
class QQuickWindow;
class QSGImageNode;
class QSGTexture;

// A painted item's picture on the software scene graph, kept once. The
// texture made from the picture shares its pixels, so the picture is painted
// again in place after the texture lets go of it, and a texture that took a
// copy of its own leaves the picture to it.
class PictureNode : public QSGNode {
public:
    explicit PictureNode(QQuickWindow& window);
    ~PictureNode() override;

    // Paints `item` afresh at its size, with its fill colour, antialiasing
    // and smoothing, `pixels` being the picture's size in device pixels.
    void paint(QQuickPaintedItem& item, QSize pixels);

private:
    QQuickWindow& window_;
    QSGImageNode* image_ = nullptr;
    std::unique_ptr<QSGTexture> texture_;
    QImage picture_;
};

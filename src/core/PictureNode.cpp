/*
 * Draws a painted item into an image with QPainter and shows it through a scene graph image node.
 * Each paint() drops the old texture, fills and paints the picture, then wraps it in a new texture
 * for the node. The node is made on the first call and reused after that.
 */
#include "core/PictureNode.h"

#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

PictureNode::PictureNode(QQuickWindow& window) : window_(window) {}

PictureNode::~PictureNode() = default;

void PictureNode::paint(QQuickPaintedItem& item, QSize pixels) {
    // The texture goes first: while it shares the picture, painting would
    // copy it.
    texture_.reset();
    const bool opaque = item.opaquePainting();
    const QImage::Format format =
        opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    if (picture_.size() != pixels || picture_.format() != format) {
        // Frees the old pixels before the new buffer is allocated, so that both need not be in
        // memory at once.
        picture_ = QImage();
        picture_ = QImage(pixels, format);
    }

    const QSize size(qRound(item.width()), qRound(item.height()));
    const QRect whole(QPoint(), size);
    {
        QPainter painter(&picture_);
        if (item.antialiasing())
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                   QPainter::SmoothPixmapTransform);
        // The item draws in its own units: one 100 wide on a 150-pixel picture is scaled by 1.5.
        painter.scale(qreal(pixels.width()) / size.width(), qreal(pixels.height()) / size.height());
        // Source replaces what the last paint left; blending a translucent fill would let the old
        // picture show through.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(whole, item.fillColor());
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        item.paint(&painter);
    }

    texture_.reset(window_.createTextureFromImage(
        picture_, opaque ? QQuickWindow::TextureIsOpaque : QQuickWindow::CreateTextureOptions()));
    if (picture_.isDetached()) picture_ = QImage();

    if (!image_) {
        image_ = window_.createImageNode();
        // texture_ deletes the texture, so the node must not.
        image_->setOwnsTexture(false);
        appendChildNode(image_);
    }
    image_->setTexture(texture_.get());
    image_->setRect(whole);
    image_->setSourceRect(QRectF(QPointF(), pixels));
    image_->setFiltering(item.smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    image_->markDirty(QSGNode::DirtyMaterial);
}

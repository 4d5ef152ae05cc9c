#include "core/PictureNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QtMath>

#include "core/PaintedItem.h"

namespace {

// Columns kept from an alike middle; the scene graph stretches the inner two.
constexpr int kSliver = 4;
// Alike columns the outer parts keep next to the sliver, so that smoothing
// where the item lies between device pixels blends alike columns only.
constexpr int kOverlap = 2;

}  // namespace

PictureNode::PictureNode(QQuickWindow& window, bool stretchable)
    : window_(window), stretchable_(stretchable) {}

PictureNode::~PictureNode() = default;

PictureNode::Columns PictureNode::columns(const PaintedItem& item, QSize pixels) const {
    const Columns whole{pixels.width(), 0, 0};
    const auto alike = item.alikeColumns();
    if (!stretchable_ || !alike) return whole;
    const double scale = pixels.width() / std::max(1.0, double(qRound(item.width())));
    const int left = qCeil(alike->left * scale) + kOverlap;
    const int right = qCeil(alike->right * scale) + kOverlap;
    if (left + kSliver + right >= pixels.width()) return whole;
    return {left, kSliver, right};
}

void PictureNode::paintWhole(PaintedItem& item, QImage& picture) {
    const QSize size(qRound(item.width()), qRound(item.height()));
    QPainter painter(&picture);
    if (item.antialiasing())
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
    painter.scale(qreal(picture.width()) / size.width(), qreal(picture.height()) / size.height());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(), size), item.fillColor());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    item.paint(&painter);
}

void PictureNode::keep(QSize size, QImage::Format format) {
    if (picture_.size() == size && picture_.format() == format) return;
    picture_ = QImage();
    picture_ = QImage(size, format);
}

std::vector<PictureNode::Piece> PictureNode::pieces(const Columns& cut, QSize pixels) const {
    const double width = pixels.width();
    if (!stretchable_) return {{0, width, 0, width}};
    // Kept whole, a stretchable picture leaves its other two pieces empty.
    if (cut.sliver == 0) return {{0, width, 0, width}, {0, 1, 0, 0}, {0, 1, 0, 0}};
    // The sliver's inner columns stretch across the middle.
    const double sliverStart = cut.left + 1, sliverEnd = cut.left + cut.sliver - 1;
    const double middleEnd = pixels.width() - cut.right - 1;
    return {{0, sliverStart, 0, sliverStart},
            {sliverStart, sliverEnd, sliverStart, middleEnd},
            {sliverEnd, double(cut.left + cut.sliver + cut.right), middleEnd, width}};
}

void PictureNode::paint(PaintedItem& item, QSize pixels) {
    const Columns cut = columns(item, pixels);
    const std::vector<Piece> shown = pieces(cut, pixels);
    // The texture goes first: while it shares the picture, painting would
    // copy it. No piece is touched until the new texture is in.
    texture_.reset();
    const bool opaque = item.opaquePainting();
    const QImage::Format format =
        opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    if (cut.sliver == 0) {
        keep(pixels, format);
        paintWhole(item, picture_);
    } else {
        QImage whole(pixels, format);
        paintWhole(item, whole);
        keep(QSize(cut.left + cut.sliver + cut.right, pixels.height()), format);
        QPainter copy(&picture_);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(QPoint(), whole, QRect(0, 0, cut.left + cut.sliver, pixels.height()));
        copy.drawImage(QPoint(cut.left + cut.sliver, 0), whole,
                       QRect(pixels.width() - cut.right, 0, cut.right, pixels.height()));
    }

    texture_.reset(window_.createTextureFromImage(
        picture_, opaque ? QQuickWindow::TextureIsOpaque : QQuickWindow::CreateTextureOptions()));
    if (picture_.isDetached()) picture_ = QImage();

    const QSize size(qRound(item.width()), qRound(item.height()));
    const double scale = pixels.width() / double(size.width());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Piece& piece = shown[i];
        // The pieces join the scene once, with the node: the software
        // renderer places a piece added later by its parent's former place.
        const bool added = i == pieces_.size();
        if (added) pieces_.push_back(window_.createImageNode());
        QSGImageNode* node = pieces_[i];
        node->setOwnsTexture(false);
        node->setTexture(texture_.get());
        node->setSourceRect(QRectF(piece.from, 0, piece.to - piece.from, pixels.height()));
        node->setRect(QRectF(piece.at / scale, 0, (piece.until - piece.at) / scale, size.height()));
        // Smoothing alike columns could only round them off by a shade.
        const bool stretched = piece.until - piece.at != piece.to - piece.from;
        node->setFiltering(item.smooth() && !stretched ? QSGTexture::Linear : QSGTexture::Nearest);
        node->markDirty(QSGNode::DirtyMaterial);
        if (added) appendChildNode(node);
    }
}

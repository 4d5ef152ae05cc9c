#include "notch/OutlineCompositeItem.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <algorithm>

namespace {

class CompositeNode : public QSGRenderNode {
public:
    explicit CompositeNode(QQuickWindow* window) : m_window(window) {}

    void set(OutlineCompositeItem::Mode mode, const QColor& color, double radius,
             const QRectF& rect, const QPainterPath& outline) {
        m_mode = mode;
        m_color = color;
        m_radius = radius;
        m_rect = rect;
        m_outline = outline;
        markDirty(DirtyMaterial);
    }

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(m_window->rendererInterface()->getResource(
            m_window, QSGRendererInterface::PainterResource));
        if (!painter) return;
        // Only what the renderer repaints beneath this frame is composed:
        // elsewhere the window keeps pixels composed in an earlier frame,
        // and multiplying or blurring them again would add up.
        if (const QRegion* repainted = state->clipRegion())
            painter->setClipRegion(*repainted, Qt::IntersectClip);
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::Antialiasing);
        switch (m_mode) {
            case OutlineCompositeItem::Multiply:
                painter->setCompositionMode(QPainter::CompositionMode_Multiply);
                painter->fillPath(m_outline, m_color);
                break;
            case OutlineCompositeItem::ClearOutside: {
                // A pixel the frame's edge crosses is erased whole outside
                // the outline: what lies beneath covers it whole as well.
                QPainterPath outside;
                outside.addRect(m_rect.adjusted(-1, -1, 1, 1));
                painter->setCompositionMode(QPainter::CompositionMode_DestinationOut);
                painter->fillPath(outside.subtracted(m_outline), Qt::black);
                break;
            }
            case OutlineCompositeItem::Blur:
                blur(*painter);
                break;
        }
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_rect; }

private:
    // Shrinks the pixels beneath and stretches them back: each becomes the
    // smooth mean of its neighbourhood, as wide as the radius.
    void blur(QPainter& painter) const {
        if (m_radius <= 0) return;
        QPaintDevice& device = *painter.device();
        const QRect area = painter.deviceTransform().mapRect(m_rect).toAlignedRect() &
                           QRect(0, 0, device.width(), device.height());
        const QImage beneath = pixelsOf(device, area);
        if (beneath.isNull()) return;
        const double ratio = device.devicePixelRatio();
        const double scale = std::max(1.0, m_radius * ratio);
        const QSize small(std::max(1, qRound(area.width() / scale)),
                          std::max(1, qRound(area.height() / scale)));
        const QImage blurred =
            beneath.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.save();
        painter.setClipPath(m_outline, Qt::IntersectClip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setTransform(QTransform());
        painter.drawImage(QRectF(QPointF(area.topLeft()) / ratio, QSizeF(area.size()) / ratio),
                          blurred);
        painter.restore();
    }

    // What is already drawn in `area` of the device, in its pixels: the
    // window's backing store is an image, a grab of the window a pixmap.
    static QImage pixelsOf(QPaintDevice& device, const QRect& area) {
        if (area.isEmpty()) return {};
        switch (device.devType()) {
            case QInternal::Image:
                return static_cast<QImage&>(device).copy(area);
            case QInternal::Pixmap:
                return static_cast<QPixmap&>(device).copy(area).toImage();
            default:
                return {};
        }
    }

    QQuickWindow* m_window;
    OutlineCompositeItem::Mode m_mode = OutlineCompositeItem::Multiply;
    QColor m_color;
    double m_radius = 0;
    QRectF m_rect;
    QPainterPath m_outline;
};

}  // namespace

OutlineCompositeItem::OutlineCompositeItem(QQuickItem* parent) : NotchShapedItem(parent) {
    connect(this, &NotchShapedItem::outlineChanged, this, [this] { update(); });
}

template <class T>
void OutlineCompositeItem::assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    update();
    emit changed();
}

void OutlineCompositeItem::setMode(Mode mode) {
    assign(m_mode, mode);
}
void OutlineCompositeItem::setColor(const QColor& color) {
    assign(m_color, color);
}
void OutlineCompositeItem::setRadius(double radius) {
    assign(m_radius, radius);
}

void OutlineCompositeItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    NotchShapedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) update();
}

QSGNode* OutlineCompositeItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    // Only the software renderer hands its painter to a node.
    if (window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software ||
        width() <= 0 || height() <= 0) {
        delete old;
        return nullptr;
    }
    auto* node = old ? static_cast<CompositeNode*>(old) : new CompositeNode(window());
    node->set(m_mode, m_color, m_radius, boundingRect(), outline(boundingRect()));
    return node;
}

/*
 * Paints the liquid tank and decides when it needs frames. Setters and size changes feed
 * LiquidLayers, which holds the geometry and animations; the view then renews its hold on the
 * motion clock and asks for a repaint. Painting reads the layers' state at the current clock time
 * and changes nothing in them, so any number of repaints is harmless to the motion. The layers
 * measure y upwards and the painter downwards, so each shape is turned over on its way to the
 * screen.
 */
#include "widgets/LiquidLayerView.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "core/MotionClock.h"
#include "core/SystemColors.h"

namespace {

using SystemColors::withAlpha;

// Paints `brush` into a wave layer's path (or strokes it with `pen`), in the
// layer's own y-up coordinates placed where the layer is at `now` in a tank
// `height` high.
void paintWave(QPainter& p, const LiquidLayers::Wave& wave, double height, double now,
               const std::function<void(QPainter&, const QPainterPath&)>& draw) {
    // The position is the layer's centre, so half the size is taken off to reach its left and
    // bottom edges.
    const MotionValues v = wave.layer.presentation(now);
    const double left = v.position.x() - wave.size.width() / 2 + v.translationX;
    const double bottom = v.position.y() - wave.size.height() / 2;
    p.save();
    // Maps a layer height y to height - bottom - y. In a tank 100 high with bottom at -54, the
    // wave's centre line at 104 lands at 50. The flip is combined with the painter's present
    // transform, not put in its place.
    p.setTransform(QTransform(1, 0, 0, -1, left, height - bottom), true);
    draw(p, wave.path);
    p.restore();
}

}  // namespace

LiquidLayerView::LiquidLayerView(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    connect(&MotionClock::shared(), &MotionClock::frame, this, [this] {
        // The clock is shared and may tick for others, so a still tank skips the frame.
        if (moving()) update();
    });
}

template <class T>
void LiquidLayerView::assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    // The field is stored first because configure takes all three values, and updateMoving comes
    // after because it asks whether configure left animations running.
    m_layers.configure(m_color, m_animated, m_level, MotionClock::now());
    updateMoving();
    emit changed();
    update();
}

void LiquidLayerView::setLevel(double level) {
    assign(m_level, level);
}
void LiquidLayerView::setColor(const QColor& color) {
    assign(m_color, color);
}
void LiquidLayerView::setAnimated(bool animated) {
    assign(m_animated, animated);
}

void LiquidLayerView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    PaintedItem::geometryChange(newGeometry, oldGeometry);
    // Laid out before updateMoving, since a rebuild can start or stop the waves.
    m_layers.layout(newGeometry.size(), MotionClock::now());
    updateMoving();
    update();
}

void LiquidLayerView::itemChange(ItemChange change, const ItemChangeData& value) {
    PaintedItem::itemChange(change, value);
    // Visibility and the window are the conditions of updateMoving that change outside the setters
    // and the layout.
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) updateMoving();
}

void LiquidLayerView::updateMoving() {
    // Frames only while the liquid on screen moves.
    if (m_frames.set(isVisible() && window() && m_layers.isAnimating())) emit movingChanged();
}

void LiquidLayerView::paint(QPainter* painter) {
    QPainter& p = *painter;
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty()) return;
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tank;
    tank.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
    p.fillPath(tank, withAlpha(Qt::white, 0.06));

    // Layers built for another size are not drawn; the glass and the rim still are.
    if (m_layers.builtSize() == bounds.size()) {
        const double now = MotionClock::now();
        const double h = bounds.height();
        const QColor color = m_layers.color();
        p.save();
        p.setClipPath(tank);

        paintWave(p, m_layers.back(), h, now, [&](QPainter& q, const QPainterPath& path) {
            q.fillPath(path, withAlpha(color, 0.42));
        });
        // Denser at the top of the front body.
        QLinearGradient fade(0, m_layers.front().size.height(), 0, 0);
        // The gradient runs in the layer's y-up coordinates, so stop 0 lies at the layer's top
        // edge and stop 1 at its bottom.
        fade.setColorAt(0, withAlpha(color, 0.95));
        fade.setColorAt(1, withAlpha(color, 0.55));
        paintWave(p, m_layers.front(), h, now,
                  [&](QPainter& q, const QPainterPath& path) { q.fillPath(path, fade); });
        // Drawn after the front body so that the line stays visible on its edge.
        paintWave(p, m_layers.shine(), h, now, [](QPainter& q, const QPainterPath& path) {
            q.strokePath(path, QPen(withAlpha(Qt::white, 0.55), 1));
        });

        for (const auto& bubble : m_layers.bubbles()) {
            const MotionValues v = bubble.layer.presentation(now);
            // Bubbles at rest have opacity 0.
            if (v.opacity <= 0) continue;
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(Qt::white, 0.35 * v.opacity));
            // Only the centre is turned over; a circle needs no flipped transform.
            p.drawEllipse(QPointF(v.position.x(), h - v.position.y()), bubble.radius,
                          bubble.radius);
        }
        // Ends the clipping to the tank before the rim is drawn.
        p.restore();
    }

    // The rim, lit from the top left.
    QLinearGradient rim(bounds.topLeft(), bounds.bottomRight());
    rim.setColorAt(0, withAlpha(Qt::white, 0.28));
    rim.setColorAt(1, withAlpha(Qt::white, 0.06));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(rim), 1));
    // Moved in by half the pen's width so the whole line lies inside the item; the radius shrinks
    // equally, from 14 to 13.5, to keep the corners parallel.
    p.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5,
                      kCornerRadius - 0.5);
}

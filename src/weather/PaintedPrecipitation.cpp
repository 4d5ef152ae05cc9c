/*
 * Paints falling particles as a function of time. No particle is stored: each paint takes the
 * seconds since the last restart, works out which particles are alive and hashes their numbers
 * into place, speed, angle, size and alpha, so a particle keeps its traits from frame to frame. A
 * change of cells restarts the time, and updateFrames decides whether frames are wanted; while
 * they are held, the shared motion clock triggers the repaints.
 */
#include "weather/PaintedPrecipitation.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/MotionAnimation.h"
#include "weather/WeatherSceneRenderer.h"

namespace {

// A hash in [-1, 1) for one particle of one cell.
double spread(qint64 particle, int cell, int channel) {
    // Four numbers are set aside per particle, so cells 0 to 3 never share a hash input; a cell 4
    // would repeat the values of cell 0's next particle.
    return 2 * WeatherSceneRenderer::sceneHash(particle * 4 + cell, channel) - 1;
}

}  // namespace

PaintedPrecipitation::PaintedPrecipitation(QQuickItem* parent) : PaintedItem(parent) {
    connect(&MotionClock::shared(), &MotionClock::frame, this, [this] {
        if (m_frames.held()) update();
    });
}

void PaintedPrecipitation::setCells(PrecipitationCells* cells) {
    if (cells == m_cells) return;
    // The old cells must be let go first, or their changes would go on restarting this item.
    if (m_cells) disconnect(m_cells, nullptr, this, nullptr);
    m_cells = cells;
    if (m_cells)
        connect(m_cells, &PrecipitationCells::cellsChanged, this, &PaintedPrecipitation::restart);
    restart();
    emit cellsChanged();
}

void PaintedPrecipitation::setOutline(const QVariant& value) {
    const QPainterPath outline = value.value<QPainterPath>();
    if (outline == m_outline) return;
    m_outline = outline;
    update();
    emit outlineChanged();
}

void PaintedPrecipitation::restart() {
    // Both the fall and the lightning are timed from here, so new cells begin both anew.
    m_start = MotionClock::now();
    updateFrames();
    update();
}

// Has to run after a change of cells, visibility or window, since all three decide whether frames
// are held.
void PaintedPrecipitation::updateFrames() {
    const bool falling = m_cells && !m_cells->built().isEmpty();
    if (m_frames.set(falling && isVisible() && window())) emit runningChanged();
}

void PaintedPrecipitation::itemChange(ItemChange change, const ItemChangeData& value) {
    PaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) updateFrames();
}

QList<PaintedPrecipitation::Particle> PaintedPrecipitation::particlesAt(
    const QList<PrecipitationCells::Cell>& cells, const QSizeF& bounds, double t) {
    QList<Particle> particles;
    const QRectF shown(QPointF(0, 0), bounds);
    const double lineStart = -0.05 * bounds.width();
    const double lineWidth = 1.1 * bounds.width();
    for (int c = 0; c < cells.size(); ++c) {
        const PrecipitationCells::Cell& cell = cells[c];
        // The birth rate is a divisor below, so a cell without a positive one must not get that
        // far.
        if (cell.image.isNull() || cell.birthRate <= 0 || cell.lifetime <= 0) continue;
        // Particle k is born at k / birthRate and lives for the cell's lifetime.
        const auto first = qint64(std::ceil((t - cell.lifetime) * cell.birthRate));
        // With 2 births a second, a lifetime of 6 and t = 15, first is 18 and last is 30, so 13
        // particles are alive.
        const auto last = qint64(std::floor(t * cell.birthRate));
        // Until one lifetime has passed, first can be negative; numbering starts at 0.
        for (qint64 k = std::max<qint64>(first, 0); k <= last; ++k) {
            const double age = t - k / cell.birthRate;
            const double speed = cell.velocity + cell.velocityRange * spread(k, c, 1);
            const double angle =
                (cell.angle() + cell.emissionRange * 180 / std::numbers::pi * spread(k, c, 2)) *
                std::numbers::pi / 180;
            // The hash is mapped from [-1, 1) to [0, 1), along a birth line that overhangs each
            // side by 5% of the width.
            const double x0 = lineStart + lineWidth * (spread(k, c, 0) + 1) / 2;
            // Distance is speed times age plus half the acceleration times age squared, starting
            // 12 above the top edge. Since y grows downwards, an angle of 90 degrees falls
            // straight down.
            const QPointF centre(
                x0 + speed * std::cos(angle) * age + cell.xAcceleration * age * age / 2,
                -12 + speed * std::sin(angle) * age + cell.yAcceleration * age * age / 2);
            const double size = cell.side() * (cell.scale + cell.scaleRange * spread(k, c, 3));
            const double alpha =
                std::clamp(cell.alpha + cell.alphaRange * spread(k, c, 4), 0.0, 1.0);
            const QRectF rect(centre - QPointF(size, size) / 2, QSizeF(size, size));
            // A particle still above the top edge is left out now and turns up at a later t.
            if (size > 0 && alpha > 0 && rect.intersects(shown))
                particles.append({c, k, centre, size, alpha});
        }
    }
    return particles;
}

double PaintedPrecipitation::flashOpacity(double t) {
    // A double flicker from 6.3 s to 7 s of every cycle.
    static const MotionAnimation blink =
        MotionAnimation::keyframes(MotionAnimation::Property::Opacity, {0, 0, 0.35, 0, 0.2, 0},
                                   {0, 0.9, 0.915, 0.93, 0.95, 1}, flashCycle)
            .repeatingForever();
    MotionValues values;
    values.opacity = 0;
    // The peaks are 0.35 at 6.405 s (0.915 of 7) and 0.2 at 6.65 s; a time before the start counts
    // as 0.
    blink.apply(std::max(t, 0.0), values);
    return values.opacity;
}

void PaintedPrecipitation::paint(QPainter* painter) {
    if (!m_cells) return;
    const QList<PrecipitationCells::Cell>& cells = m_cells->built();
    const double elapsed = MotionClock::now() - m_start;
    if (!m_outline.isEmpty()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(m_outline);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The drops add their light to one another.
    painter->setCompositionMode(QPainter::CompositionMode_Plus);
    // The pre-roll counts for the particles only. The lightning below runs on the bare elapsed
    // time, so its first flicker begins 6.3 seconds after a restart.
    for (const Particle& p : particlesAt(cells, size(), elapsed + preRoll)) {
        painter->setOpacity(p.alpha);
        const QRectF rect(p.centre - QPointF(p.size, p.size) / 2, QSizeF(p.size, p.size));
        painter->drawImage(rect, cells[p.cell].image);
    }
    const double flash = m_cells->blinks() ? flashOpacity(elapsed) : 0;
    if (flash > 0) {
        // Back from adding light to plain blending, so the flash lies over the drops as a white
        // veil.
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->setOpacity(flash);
        painter->fillRect(boundingRect(), Qt::white);
    }
}

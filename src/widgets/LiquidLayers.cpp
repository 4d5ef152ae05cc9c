/*
 * Keeps the liquid's wave and bubble layers and starts their animations. A new size rebuilds
 * paths, sizes and sideways slides and then places the surface; a new level only moves the surface
 * and restarts the bubbles. Both ways end in placeLevel, which needs the bounds and wave sizes set
 * beforehand. Nothing advances by itself: callers pass the time in, and the layers work out their
 * state for any moment from their animations.
 */
#include "widgets/LiquidLayers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kBackPeriod = 7.5;
// The two periods differ so that the bodies drift against each other; they meet again only after
// 52.5, seven rear and five front rounds.
constexpr double kFrontPeriod = 10.5;
constexpr double kLevelDuration = 1.4;
// Separate keys let the slide and the level move run on one layer and be removed independently.
const QString kWave = QStringLiteral("wave");
const QString kRise = QStringLiteral("rise");
const QString kPosition = QStringLiteral("position");

// A sine crest of `amplitude` about height + 4 across `width`, one point
// every 3 points, repeating after `wavelength`.
QPainterPath crest(double width, double wavelength, double amplitude, double height) {
    // At least one step, which keeps the division below valid for very narrow widths. Points are
    // spread as i * width / n, so the last falls on the right edge.
    const int n = std::max(1, int(width / 3));
    QPainterPath path;
    for (int i = 0; i <= n; ++i) {
        const double x = i * width / n;
        const QPointF point(
            x, amplitude * std::sin(2 * std::numbers::pi * x / wavelength) + height + 4);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

// The body under a crest, down to the bottom of the layer.
QPainterPath body(QPainterPath crest, double width) {
    // Relies on the crest ending at x = width, so that this side is vertical.
    crest.lineTo(width, 0);
    crest.lineTo(0, 0);
    crest.closeSubpath();
    return crest;
}

}  // namespace

void LiquidLayers::configure(const QColor& color, bool animated, double level, double now) {
    m_color = color;
    m_animated = animated;
    // Also false for a level that is not a number: the liquid stays.
    if (std::abs(level - m_level) > 0.001) {
        // The initial -1 means no level yet, so the first one is placed at once and later ones
        // glide.
        const bool placed = m_level >= 0;
        m_level = level;
        placeLevel(placed, now);
    }
}

void LiquidLayers::layout(QSizeF bounds, double now) {
    m_bounds = bounds;
    if (bounds != m_builtSize) rebuild(now);
}

double LiquidLayers::surfaceHeight(double height, double level) {
    // Leaves 3 free at both ends: in a tank 100 high, level 0 gives 3, 0.5 gives 50 and 1 gives
    // 97. A negative level counts as 0.
    return (height - 6) * std::max(level, 0.0) + 3;
}

bool LiquidLayers::isAnimating() const {
    // The shine is not asked, as it gets and loses the same animations as the front.
    if (!m_back.layer.animations.isEmpty() || !m_front.layer.animations.isEmpty()) return true;
    return std::any_of(m_bubbles.begin(), m_bubbles.end(),
                       [](const Bubble& b) { return !b.layer.animations.isEmpty(); });
}

void LiquidLayers::rebuild(double now) {
    m_builtSize = m_bounds;
    const double w = m_bounds.width(), h = m_bounds.height();
    if (w <= 0 || h <= 0) return;

    // For a width of 110 the wavelength is 100 and the layer 210 wide, so the tank stays covered
    // even when the layer has slid a full wavelength.
    const double backLength = w / 1.1;
    m_back.size = QSizeF(w + backLength, h + 8);
    m_back.path = body(crest(w + backLength, backLength, 2.6, h), w + backLength);

    const double frontLength = w / 0.9;
    m_front.size = m_shine.size = QSizeF(w + frontLength, h + 8);
    m_shine.path = crest(w + frontLength, frontLength, 2, h);
    // Made from the shine's own path, so the bright line lies exactly on the body's edge.
    m_front.path = body(m_shine.path, w + frontLength);

    // Gives the radii 1.4, 2.0, 2.6 and 1.4.
    for (int k = 0; k < kBubbleCount; ++k) m_bubbles[k].radius = (k % 3) * 0.6 + 1.4;

    startWaves(backLength, frontLength, now);
    // Without animation, so a resized tank shows its surface at the right height at once.
    placeLevel(false, now);
}

void LiquidLayers::startWaves(double backLength, double frontLength, double now) {
    // Removed even when not animated, so that a rebuild with the switch off stops the waves.
    for (Wave* wave : {&m_back, &m_front, &m_shine}) wave->layer.animations.remove(kWave);
    if (!m_animated) return;
    auto slide = [](double distance, double duration) {
        // Slides left by one wavelength, where the picture matches the start, so the jump back is
        // not seen.
        return MotionAnimation::basic(MotionAnimation::Property::TranslationX, 0, -distance,
                                      duration)
            .repeatingForever();
    };
    m_back.layer.add(kWave, slide(backLength, kBackPeriod), now);
    m_front.layer.add(kWave, slide(frontLength, kFrontPeriod), now);
    m_shine.layer.add(kWave, slide(frontLength, kFrontPeriod), now);
}

void LiquidLayers::placeLevel(bool animate, double now) {
    const double h = m_bounds.height();
    // Before the first layout there is no height; the level is kept and the rebuild places it.
    if (h <= 0) return;
    const double y = surfaceHeight(h, m_level);
    for (Wave* wave : {&m_back, &m_front, &m_shine}) {
        MotionLayer& layer = wave->layer;
        // The wave's centre line, at h + 4 inside the layer, comes to y.
        const QPointF position(wave->size.width() / 2, wave->size.height() / 2 + y - (h + 4));
        // The move starts from the height shown now, so a level that arrives during a move
        // continues from there without a jump.
        if (animate && m_animated)
            layer.add(kPosition,
                      MotionAnimation::basic(MotionAnimation::Property::PositionY,
                                             layer.presentation(now).position.y(), position.y(),
                                             kLevelDuration)
                          .easedInOut(),
                      now);
        else
            layer.animations.remove(kPosition);
        // Set after the shown height was read above; this is where the layer rests once the move
        // is over.
        layer.position = position;
    }
    // The bubbles' path ends at the surface, so every placement starts them again.
    animateBubbles(now);
}

void LiquidLayers::animateBubbles(double now) {
    const double w = m_bounds.width();
    const double y = surfaceHeight(m_bounds.height(), m_level);
    for (int k = 0; k < kBubbleCount; ++k) {
        MotionLayer& layer = m_bubbles[k].layer;
        layer.animations.clear();
        // A surface at 14 or lower hides the bubbles; in a tank 100 high that means levels up to
        // about 0.117.
        if (!m_animated || y <= 14) {
            layer.opacity = 0;
            continue;
        }
        layer.opacity = 1;
        const double spread = k * 1.618;
        // Scatters the bubbles between 0.2 and 0.8 of the width, the same way each time: 0.2,
        // 0.56, 0.32 and 0.68.
        const double x = (std::fmod(spread * 0.37, 1.0) * 0.6 + 0.2) * w;
        const double duration = k % 2 == 0 ? 9 : 12;
        using P = MotionAnimation::Property;
        // Each bubble rises from 2 to 3 below the surface, fading to 0.3. The offsets 0, 6.47,
        // 3.94 and 7.42 keep them from starting together.
        layer.add(kRise,
                  MotionAnimation::group({MotionAnimation::basic(P::PositionX, x, x + 4, duration),
                                          MotionAnimation::basic(P::PositionY, 2, y - 3, duration),
                                          MotionAnimation::basic(P::Opacity, 1, 0.3, duration)},
                                         duration)
                      .repeatingForever()
                      .offsetBy(std::fmod(spread * 4, duration)),
                  now);
    }
}

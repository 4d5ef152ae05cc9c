#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QSizeF>

#include "core/MotionAnimation.h"

// The liquid of the liquid gauge as layers with keyed animations: a rear and
// a front wave body, a bright line along the front crest and four bubbles.
// Coordinates are y-up from the bottom edge of the tank, as the layers'
// positions and paths are measured; the item that draws them turns them over.
// The waves slide sideways for ever, the bubbles rise from the bottom to just
// below the surface, and a new level moves the surface; all of it only while
// animated.
class LiquidLayers {
public:
    // A wave body: a layer one wavelength wider than the tank, whose path
    // repeats after one wavelength, so that sliding it by that much loops.
    struct Wave {
        MotionLayer layer;
        QSizeF size;
        QPainterPath path;  // in the layer's own y-up coordinates
    };
    struct Bubble {
        MotionLayer layer;
        double radius = 0;
    };

    static constexpr int kBubbleCount = 4;

    // Takes the colour, the animation switch and the level (0–1); a level
    // that differs by 0.001 or less from the shown one is ignored, and the
    // first level is placed without animation. A new animation switch takes
    // effect at the next rebuild and level change.
    void configure(const QColor& color, bool animated, double level, double now);
    // Builds the layers again when the tank's size changed.
    void layout(QSizeF bounds, double now);

    // The surface's height above the bottom for a level in a tank `height` high.
    static double surfaceHeight(double height, double level);

    QColor color() const { return m_color; }
    bool animated() const { return m_animated; }
    double level() const { return m_level; }
    QSizeF bounds() const { return m_bounds; }
    QSizeF builtSize() const { return m_builtSize; }
    const Wave& back() const { return m_back; }
    const Wave& front() const { return m_front; }
    // The crest of the front wave; it moves with the front body.
    const Wave& shine() const { return m_shine; }
    const QList<Bubble>& bubbles() const { return m_bubbles; }
    // Whether any layer runs an animation, so that frames are needed.
    bool isAnimating() const;

private:
    void rebuild(double now);
    void startWaves(double backLength, double frontLength, double now);
    void placeLevel(bool animate, double now);
    void animateBubbles(double now);

    QColor m_color = Qt::white;
    bool m_animated = true;
    double m_level = -1;
    QSizeF m_bounds;
    QSizeF m_builtSize;
    Wave m_back;
    Wave m_front;
    Wave m_shine;
    QList<Bubble> m_bubbles = QList<Bubble>(kBubbleCount);
};

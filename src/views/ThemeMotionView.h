#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QSizeF>
#include <functional>
#include <optional>

#include "core/MotionAnimation.h"
#include "core/NotchTheme.h"

// The moving decorations of a notch theme: neon's running light, bubble's
// rising bubbles, terminal's scan band, luxe's shine and galaxy's stars,
// shooting star and turning colour ring. It keeps the layers and their keyed
// animations; the motion item draws them at each frame. A new theme, tint or
// animation switch rebuilds the layers; anything else only lays them out
// again, and animations that depend on the size are added again only when the
// size changed, so running ones carry on.
class ThemeMotionView {
public:
    using PathFor = std::function<QPainterPath(const QRectF&)>;

    // The decorations in the order they are drawn, first at the bottom.
    enum class Part { Runner, Bubbles, Band, Shine, Stars, Meteor, Ring };

    struct Bubble {
        MotionLayer layer;
        double radius = 0;
        double fraction = 0;  // of the width
    };
    struct Star {
        MotionLayer layer;
        double radius = 0;
        QPointF unit;  // fractions of the bounds
    };

    static constexpr int kBubbleCount = 14;
    static constexpr int kStarCount = 110;
    static constexpr double kBandHeight = 40;
    static constexpr double kShineWidth = 140;
    static constexpr double kMeteorLength = 60;
    static constexpr double kMeteorWidth = 1.5;
    static constexpr double kRunnerWidth = 2.4;
    static constexpr double kRingWidth = 1.8;

    // Returns whether the layers were rebuilt.
    bool update(NotchTheme theme, const QColor& tint, bool animated, PathFor pathFor, double now);
    void resize(const QSizeF& size, double now);
    void rebuildLayers(double now);
    void layout(double now);

    std::optional<NotchTheme> theme() const { return m_theme; }
    QColor tint() const { return m_tint; }
    bool animated() const { return m_animated; }
    QSizeF size() const { return m_size; }
    QSizeF builtSize() const { return m_builtSize; }
    // Counts the rebuilds, so that a drawing knows when its layers are new.
    int generation() const { return m_generation; }

    const QList<Part>& attached() const { return m_attached; }
    bool isAttached(Part part) const { return m_attached.contains(part); }
    // Whether any attached layer has an animation, so frames are needed.
    bool isAnimating() const;

    const QList<Bubble>& bubbles() const { return m_bubbles; }
    const QList<Star>& stars() const { return m_stars; }
    const MotionLayer& runner() const { return m_runner; }
    const QPainterPath& outline() const { return m_outline; }
    // Empty until an animated layout sets it: the whole outline is lit.
    const QList<double>& runnerDash() const { return m_runnerDash; }
    // The lit pieces of the neon runner at `now`: the one dash that the dash
    // phase moves along the outline, or the whole outline before any dash.
    QList<QLineF> runnerSegments(double now) const;

    // The galaxy ring: short pieces of the outline, each in the colour of the
    // turning colour wheel behind its middle.
    struct RingPiece {
        QLineF line;
        QColor color;
    };
    QList<RingPiece> ringPieces(double now) const;
    static QColor wheelColor(double fraction);

    const MotionLayer& band() const { return m_band; }
    const MotionLayer& shine() const { return m_shine; }
    const MotionLayer& meteor() const { return m_meteor; }
    const MotionLayer& conic() const { return m_conic; }
    double conicDiameter() const { return m_conicDiameter; }

    // The picture of one bubble of diameter 2r at twice its size, drawn once
    // per whole radius and shared by every view; null when it cannot be made.
    static QImage bubbleSprite(double r);

private:
    void buildBubbles(double now);
    void buildStars(double now);
    void stripAnimations();

    std::optional<NotchTheme> m_theme;
    QColor m_tint = Qt::white;
    bool m_animated = true;
    PathFor m_pathFor;
    QSizeF m_size;
    QSizeF m_builtSize;
    int m_generation = 0;

    QList<Part> m_attached;
    QList<Bubble> m_bubbles;
    QList<Star> m_stars;
    MotionLayer m_runner;
    QPainterPath m_outline;
    QPolygonF m_outlinePolygon;  // the outline flattened into lines
    QList<double> m_runnerDash;
    MotionLayer m_band;
    MotionLayer m_shine;
    MotionLayer m_meteor;
    MotionLayer m_conic;
    double m_conicDiameter = 0;
};

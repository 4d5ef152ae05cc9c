/*
 * Computes the moving layers of each notch theme: where they rest, which animations run on them,
 * and what they look like at a given time. update() takes the inputs and rebuilds the layers when
 * theme, tint or animation setting changed; both it and resize() end in layout(), which fits the
 * layers to the size and flattens the outline to a polygon. runnerSegments() and ringPieces() read
 * that polygon, so they need a layout first. The size last laid out tells layout() whether
 * animations have to start over, and the generation number tells users of the layers that these
 * were replaced.
 */
#include "views/ThemeMotionView.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "core/SystemColors.h"

using Property = MotionAnimation::Property;
using std::numbers::pi;

// Returns true if the layers were rebuilt. Path functions cannot be compared, so the new one is
// taken in any case and the layout repeated; with the other inputs unchanged, running animations
// carry on.
bool ThemeMotionView::update(NotchTheme theme, const QColor& tint, bool animated, PathFor pathFor,
                             double now) {
    m_pathFor = std::move(pathFor);
    if (m_theme && *m_theme == theme && m_tint == tint && m_animated == animated) {
        layout(now);
        return false;
    }
    m_theme = theme;
    m_tint = tint;
    m_animated = animated;
    // Has to come before layout(), which places the bubbles and stars created here.
    rebuildLayers(now);
    layout(now);
    return true;
}

// May come before the first update(): layout() then returns at once, and the stored size is used
// when a theme arrives.
void ThemeMotionView::resize(const QSizeF& size, double now) {
    m_size = size;
    layout(now);
}

void ThemeMotionView::rebuildLayers(double now) {
    m_attached.clear();
    m_bubbles.clear();
    m_stars.clear();
    // An empty QSizeF is invalid and differs from every size layout() accepts, so the next layout
    // counts as resized and adds the animations again.
    m_builtSize = {};
    ++m_generation;
    // The reused layers come back without what ran on them before, so that a
    // rebuild for reduced motion leaves nothing moving.
    stripAnimations();
    if (!m_theme) return;
    switch (m_theme->value()) {
        case NotchTheme::Classic:
            return;
        case NotchTheme::Neon:
            m_attached << Part::Runner;
            break;
        case NotchTheme::Bubble:
            buildBubbles(now);
            m_attached << Part::Bubbles;
            break;
        case NotchTheme::Terminal:
            m_attached << Part::Band;
            break;
        case NotchTheme::Luxe:
            m_attached << Part::Shine;
            break;
        case NotchTheme::Galaxy:
            buildStars(now);
            m_meteor.opacity = 0;  // seen only while its streak runs
            // Drawn in this order: the stars lie at the bottom and the ring on top.
            m_attached << Part::Stars << Part::Meteor << Part::Ring;
            break;
    }
}

// Bubbles and stars need no entry, since their layers went when the lists were cleared.
void ThemeMotionView::stripAnimations() {
    for (MotionLayer* layer : {&m_runner, &m_band, &m_shine, &m_meteor, &m_conic})
        layer->animations.clear();
}

void ThemeMotionView::buildBubbles(double now) {
    for (int i = 0; i < kBubbleCount; ++i) {
        Bubble bubble;
        // Derived from the index, so each rebuild gives the same bubbles. Radii are whole numbers
        // from 8 to 30: i = 1 gives 8 + 37 % 23 = 22, and a fraction of 0.919 of the width.
        bubble.radius = 8 + (37 * i) % 23;
        bubble.fraction = ((7919 * i) % 1000) / 1000.0;
        if (m_animated) {
            // Speeds range from 6 to 15. For i = 1 it is 6 + 13 % 10 = 9, so the 360 points take
            // 40 seconds; the offset spreads the bubbles over their climbs.
            const double speed = 6 + (13 * i) % 10;  // points per second
            bubble.layer.add("rise",
                             MotionAnimation::basic(Property::TranslationY, 0, -360, 360 / speed)
                                 .repeatingForever()
                                 .offsetBy(3.1 * i),
                             now);
            bubble.layer.add(
                "sway",
                MotionAnimation::basic(Property::TranslationX, -8, 8, 2.5 + 0.6 * (i % 4))
                    .reversing()
                    .repeatingForever()
                    .easedInOut()
                    .offsetBy(i),
                now);
        }
        m_bubbles << bubble;
    }
}

void ThemeMotionView::buildStars(double now) {
    for (int i = 0; i < kStarCount; ++i) {
        Star star;
        // Radii run from 0.5 to 1.7 and opacities from 0.3 to 0.99. For i = 1 they are 1.1 + 0.5 =
        // 1.6 and 0.53 + 0.3 = 0.83.
        star.radius = ((37 * i) % 13) / 10.0 + 0.5;
        star.layer.opacity = ((53 * i) % 70) / 100.0 + 0.3;
        // Kept as fractions of the size, (0.919, 0.729) for i = 1, so that a resize can place the
        // same stars anew.
        star.unit = QPointF(((7919 * i) % 1000) / 1000.0, ((104729 * i) % 1000) / 1000.0);
        // Twinkles between 0.15 and the star's own opacity. One way takes 0.8 to 3.7 seconds, for
        // i = 1 it is 0.1 + 0.8 = 0.9, so the stars fall out of step.
        if (m_animated)
            star.layer.add("twinkle",
                           MotionAnimation::basic(Property::Opacity, 0.15, star.layer.opacity,
                                                  ((31 * i) % 30) / 10.0 + 0.8)
                               .reversing()
                               .repeatingForever()
                               .offsetBy(0.37 * i),
                           now);
        m_stars << star;
    }
}

void ThemeMotionView::layout(double now) {
    const double w = m_size.width(), h = m_size.height();
    // Leaves m_builtSize untouched, so the first usable size after a rebuild still counts as
    // resized.
    if (!m_theme || m_theme->value() == NotchTheme::Classic || w <= 1 || h <= 1) return;
    const QRectF bounds(0, 0, w, h);
    m_outline = m_pathFor ? m_pathFor(bounds) : QPainterPath();
    const QList<QPolygonF> polygons = m_outline.toSubpathPolygons();
    // The runner and the ring follow the first subpath only; m_outline keeps the whole path.
    m_outlinePolygon = polygons.isEmpty() ? QPolygonF() : polygons.first();
    // Animations whose range depends on the size are replaced only then. Another layout at the
    // same size would otherwise throw them back to their start.
    const bool resized = m_size != m_builtSize;

    switch (m_theme->value()) {
        case NotchTheme::Classic:
            break;
        case NotchTheme::Neon:
            if (m_pathFor && m_animated) {
                // The bounds' perimeter stands for the outline's length: one lit dash per turn.
                const double length = 2 * (w + h);
                // Dash and gap add up to `length`, the distance the phase travels in one run, so
                // the loop closes without a jump. At 200 by 30 the length is 460, the dash 32.2
                // and the gap 427.8.
                m_runnerDash = {0.07 * length, 0.93 * length};
                if (!m_runner.has("run") || resized)
                    m_runner.add("run",
                                 MotionAnimation::basic(Property::DashPhase, 0, -length, 9)
                                     .repeatingForever(),
                                 now);
            }
            break;
        // Rise and sway are offsets from the resting place, so a new size moves that place and
        // leaves the animations running.
        case NotchTheme::Bubble:
            // Out of sight below the bottom edge until they rise.
            for (Bubble& b : m_bubbles)
                b.layer.position = QPointF(b.fraction * w, h + 2 * b.radius);
            break;
        case NotchTheme::Terminal:
            m_band.position = QPointF(w / 2, -kBandHeight / 2);  // just above the top edge
            if (m_animated && resized)
                m_band.add("roll",
                           MotionAnimation::basic(Property::TranslationY, 0, h + 80, 5.5)
                               .repeatingForever(),
                           now);
            break;
        case NotchTheme::Luxe:
            // Starts 100 points left of the notch and, moving by w + 300, ends 200 beyond its
            // right edge. The sweep takes 2.2 seconds of a 5 second cycle, which leaves a pause of
            // 2.8.
            m_shine.position = QPointF(-100, 0.5 * h);
            m_shine.rotation = -pi / 9;
            if (m_animated && resized)
                m_shine.add(
                    "sweep",
                    MotionAnimation::group(
                        {MotionAnimation::basic(Property::TranslationX, 0, w + 300, 2.2)}, 5)
                        .repeatingForever(),
                    now);
            break;
        case NotchTheme::Galaxy: {
            for (Star& s : m_stars) s.layer.position = QPointF(s.unit.x() * w, s.unit.y() * h);
            // A tenth more than the diagonal, so a disc of this diameter around the centre covers
            // the bounds at any rotation. For 40 by 30 that is 1.1 × 50 = 55.
            m_conicDiameter = 1.1 * std::hypot(w, h);
            m_conic.position = QPointF(w / 2, h / 2);
            // The ring keeps turning through a change of size.
            if (m_animated && !m_conic.has("spin"))
                m_conic.add(
                    "spin",
                    MotionAnimation::basic(Property::Rotation, 0, 2 * pi, 14).repeatingForever(),
                    now);
            const QPointF start(0.85 * w, 0.1 * h), end(0.5 * w, 0.55 * h);
            m_meteor.position = start;
            m_meteor.rotation = -0.72 * pi;
            // The streak takes 0.7 seconds of a 6 second cycle, brightest after a fifth of it, at
            // 0.14 seconds. Start and end depend on the size, hence the restart on a resize.
            if (m_animated && resized)
                m_meteor.add(
                    "meteor",
                    MotionAnimation::group(
                        {MotionAnimation::basic(Property::PositionX, start.x(), end.x(), 0.7),
                         MotionAnimation::basic(Property::PositionY, start.y(), end.y(), 0.7),
                         MotionAnimation::keyframes(Property::Opacity, {0, 1, 0}, {0, 0.2, 1},
                                                    0.7)},
                        6)
                        .repeatingForever(),
                    now);
            break;
        }
    }
    m_builtSize = m_size;
}

// Only attached parts count. Without attached parts, or with animation turned off, the result is
// false.
bool ThemeMotionView::isAnimating() const {
    for (Part part : m_attached) {
        switch (part) {
            case Part::Runner:
                if (!m_runner.animations.isEmpty()) return true;
                break;
            case Part::Bubbles:
                for (const Bubble& b : m_bubbles)
                    if (!b.layer.animations.isEmpty()) return true;
                break;
            case Part::Band:
                if (!m_band.animations.isEmpty()) return true;
                break;
            case Part::Shine:
                if (!m_shine.animations.isEmpty()) return true;
                break;
            case Part::Stars:
                for (const Star& s : m_stars)
                    if (!s.layer.animations.isEmpty()) return true;
                break;
            case Part::Meteor:
                if (!m_meteor.animations.isEmpty()) return true;
                break;
            case Part::Ring:
                if (!m_conic.animations.isEmpty()) return true;
                break;
        }
    }
    return false;
}

namespace {

// Appends the part of `polygon` between the arc lengths s0 and s1.
void appendPieces(QList<QLineF>& out, const QPolygonF& polygon, double s0, double s1) {
    double s = 0;
    for (qsizetype i = 1; i < polygon.size() && s < s1; ++i) {
        const QLineF edge(polygon[i - 1], polygon[i]);
        const double length = edge.length();
        // Both ends are clipped to the current edge, which starts at arc length s. With two edges
        // of 10, the range 8 to 13 gives the last 2 of the first and the first 3 of the second; a
        // negative s0 is cut to 0.
        const double from = std::max(s0, s), to = std::min(s1, s + length);
        // The length check keeps repeated points from causing a division by zero.
        if (to > from && length > 0)
            out << QLineF(edge.pointAt((from - s) / length), edge.pointAt((to - s) / length));
        s += length;
    }
}

double polygonLength(const QPolygonF& polygon) {
    double length = 0;
    for (qsizetype i = 1; i < polygon.size(); ++i)
        length += QLineF(polygon[i - 1], polygon[i]).length();
    return length;
}

}  // namespace

QList<QLineF> ThemeMotionView::runnerSegments(double now) const {
    QList<QLineF> out;
    const double total = polygonLength(m_outlinePolygon);
    // Without a dash pattern the whole outline is lit.
    if (m_runnerDash.size() < 2) {
        appendPieces(out, m_outlinePolygon, 0, total);
        return out;
    }
    // Lit where the pattern, shifted by the phase, is in its dash.
    const double dash = m_runnerDash[0], period = m_runnerDash[0] + m_runnerDash[1];
    // The loop below steps by the period and would never end without a positive one.
    if (period <= 0) return out;
    // The phase falls from 0 to -length, so its negation moves the dash forward along the outline.
    // fmod keeps the sign of its operand, hence the correction that follows.
    double start = std::fmod(-m_runner.presentation(now).dashPhase, period);
    if (start < 0) start += period;
    // Starts one period early to catch a dash that wraps past the outline's start. With a period
    // of 460, a dash of 32.2, start 440 and total 450, the pass at -20 lights 0 to 12.2 and the
    // one at 440 lights 440 to 450.
    for (double s = start - period; s < total; s += period)
        appendPieces(out, m_outlinePolygon, s, s + dash);
    return out;
}

// Blends between five stops spread evenly over one turn. The last repeats the first, so the wheel
// has no seam.
QColor ThemeMotionView::wheelColor(double fraction) {
    static const QColor stops[] = {SystemColors::purple(), SystemColors::blue(),
                                   SystemColors::teal(), SystemColors::pink(),
                                   SystemColors::purple()};
    // Wraps into one turn, negative values included: -0.25 becomes 0.75.
    fraction -= std::floor(fraction);
    const double scaled = fraction * 4;
    // 0.3 scales to 1.2, a fifth of the way from blue to teal. The cap matters when a tiny
    // negative fraction rounds up to exactly 1, which would index past the last pair.
    const int i = std::min(3, int(scaled));
    const double t = scaled - i;
    const QColor a = stops[i], b = stops[i + 1];
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QList<ThemeMotionView::RingPiece> ThemeMotionView::ringPieces(double now) const {
    constexpr double kPiece = 6;  // points: short enough that the colours flow
    QList<RingPiece> out;
    const QPointF centre = m_conic.position;
    const double turn = m_conic.presentation(now).rotation;
    for (qsizetype i = 1; i < m_outlinePolygon.size(); ++i) {
        const QLineF edge(m_outlinePolygon[i - 1], m_outlinePolygon[i]);
        // An edge of 20 is cut into ceil(3.33) = 4 pieces of 5 points each.
        const int count = std::max(1, int(std::ceil(edge.length() / kPiece)));
        for (int k = 0; k < count; ++k) {
            const QLineF piece(edge.pointAt(double(k) / count),
                               edge.pointAt(double(k + 1) / count));
            const QPointF mid = piece.center() - centre;
            // Clockwise from straight up, the wheel turned by the ring's rotation.
            const double angle = std::atan2(mid.x(), -mid.y());
            // Subtracting the turn moves the colours clockwise. The point right of the centre has
            // the angle pi / 2 and is blue at first; after a quarter turn its fraction is 0, and
            // it has the purple that was at the top.
            out << RingPiece{piece, wheelColor((angle - turn) / (2 * pi))};
        }
    }
    return out;
}

// Draws each whole radius once, at two pixels per point: r = 8 gives a 16 point square in a 32 by
// 32 image. Fractions of r are dropped from the key, so callers should pass whole radii.
QImage ThemeMotionView::bubbleSprite(double r) {
    static QHash<int, QImage> cache;
    const int key = int(r);
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;

    const double d = 2 * r;
    QImage image(QSize(int(std::ceil(2 * d)), int(std::ceil(2 * d))),
                 QImage::Format_ARGB32_Premultiplied);
    // A radius without a usable image returns an empty one and leaves no entry in the cache.
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);  // drawn in points of a d × d square
    QPainterPath ellipse;
    // Inset by half a point so that the 1 point rim, centred on this line, ends at the edge of the
    // square.
    ellipse.addEllipse(QRectF(0.5, 0.5, d - 1, d - 1));
    const QColor cyan = QColor::fromRgbF(0, 1, 1);

    // A clear body with a faint cyan edge.
    QRadialGradient body(QPointF(r, r), r);
    body.setColorAt(0.6, SystemColors::withAlpha(Qt::white, 0));
    body.setColorAt(1, SystemColors::withAlpha(cyan, 0.12));
    p.setClipPath(ellipse);
    p.fillRect(QRectF(0, 0, d, d), body);

    // The rim, lit from the upper left.
    QPainterPathStroker stroker;
    stroker.setWidth(1);
    QLinearGradient rim(QPointF(0, 0), QPointF(d, d));
    rim.setColorAt(0, SystemColors::withAlpha(Qt::white, 0.6));
    rim.setColorAt(0.5, SystemColors::withAlpha(SystemColors::pink(), 0.3));
    rim.setColorAt(1, SystemColors::withAlpha(cyan, 0.35));
    // Replaces the clip of the body instead of narrowing it; otherwise the outer half of the rim
    // would be cut away.
    p.setClipPath(stroker.createStroke(ellipse));
    p.fillRect(QRectF(0, 0, d, d), rim);

    // The glint, upper left.
    p.setClipping(false);
    p.setPen(Qt::NoPen);
    p.setBrush(SystemColors::withAlpha(Qt::white, 0.55));
    // For r = 20 this covers 9 to 18 across and 7 to 13 down, above and left of the centre at 20.
    p.drawEllipse(QRectF(0.45 * r, 0.35 * r, 0.45 * r, 0.3 * r));
    p.end();

    cache.insert(key, image);
    return image;
}

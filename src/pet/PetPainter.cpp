/*
 * Draws the five animals from ellipses, triangles, lines and curves in design units, and makes the
 * head seem to turn. The draw methods wrap the turning parts in feature(), which shifts and
 * narrows them by place(); the fill and stroke helpers then ask current() whether the paint goes
 * to the real painter or to the sink. eyesPhase() marks what counts as eyes for skipBody and
 * skipEyes. Parts are painted from back to front, so the order of calls decides what covers what.
 * Set yaw and the skip flags before drawing.
 */
#include "pet/PetPainter.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kCentre = 50;

QPainterPath ellipse(double x, double y, double w, double h) {
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    return path;
}

QPainterPath triangle(QPointF a, QPointF b, QPointF c) {
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

QPainterPath line(QPointF from, QPointF to) {
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath curve(QPointF from, QPointF control, QPointF to) {
    QPainterPath path(from);
    path.quadTo(control, to);
    return path;
}

QColor rgb(double r, double g, double b, double a = 1) {
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

double degrees(double radians) {
    return radians * 180 / M_PI;
}

// The eyes variant as the frog's lids and the closed or happy arcs need it.
bool isOpen(PetArt::Eyes eyes) {
    return eyes == PetArt::Eyes::Open;
}

}  // namespace

PetPainter::PetPainter(QPainter* real)
    : m_real(real), m_sinkImage(1, 1, QImage::Format_ARGB32_Premultiplied), m_sink(&m_sinkImage) {
    // The sink starts with the same transform, so code that works on either painter meets the same
    // coordinates.
    m_sink.setTransform(m_real->transform());
}

QPainter& PetPainter::current() {
    // Asked anew at each use, since the answer can change when eyesPhase() begins or ends.
    const bool sink = m_inEyes ? skipEyes : skipBody;
    return sink ? m_sink : *m_real;
}

PetPainter::Placement PetPainter::place(double x, double depth) const {
    // The sideways position becomes an angle on the sphere, the turn is added, and the sine leads
    // back to x. With x = 67, depth 1 and yaw 0.5 the angle goes from 0.38 to 0.88, so the feature
    // lands near 85.4 with a squeeze of about 0.69. The clamp keeps asin within its domain for
    // points beyond the radius.
    const double a0 = std::asin(std::clamp((x - kCentre) / m_radius, -0.98, 0.98));
    const double a = std::clamp(a0 + depth * yaw, -1.5, 1.5);
    // Near the rim the cosine gets close to 0, so below 0.25 the division uses 0.25, which is the
    // factor 4.
    double squeeze = std::cos(a0) < 0.25 ? std::cos(a) * 4 : std::cos(a) / std::cos(a0);
    squeeze = std::clamp(squeeze, 0.18, 1.25);
    return {kCentre + m_radius * std::sin(a), squeeze};
}

void PetPainter::feature(double x, double depth, const std::function<void()>& action) {
    const Placement p = place(x, depth);
    // Both painters move together so that their saved states stay paired.
    for (QPainter* painter : {m_real, &m_sink}) {
        painter->save();
        // Qt applies the last call first: x moves to 0, the width shrinks about it, and the result
        // moves to its new place. In the example in place(), a point at 73 lands at 85.4 + 6 *
        // 0.69, about 89.5.
        painter->translate(p.x, 0);
        painter->scale(p.squeeze, 1);
        painter->translate(-x, 0);
    }
    action();
    m_sink.restore();
    m_real->restore();
}

void PetPainter::eyesPhase(const std::function<void()>& action) {
    m_inEyes = true;
    action();
    m_inEyes = false;
}

void PetPainter::fill(const QPainterPath& path, const QColor& color) {
    // Winding fill keeps overlapping subpaths of the same direction solid, where the default
    // odd-even rule would cut a hole.
    QPainterPath winding = path;
    winding.setFillRule(Qt::WindingFill);
    current().fillPath(winding, color);
}

void PetPainter::stroke(const QPainterPath& path, const QColor& color, double width,
                        Qt::PenCapStyle cap) {
    QPen pen(color, width);
    pen.setCapStyle(cap);
    pen.setJoinStyle(Qt::MiterJoin);
    current().strokePath(path, pen);
}

void PetPainter::fillGradient(const QPainterPath& path, const QList<QColor>& colors, double top,
                              double bottom) {
    QPainter& p = current();
    p.save();
    p.setClipPath(path, Qt::IntersectClip);
    QLinearGradient gradient(kCentre, top, kCentre, bottom);
    // The colours are spaced evenly, three of them at 0, 0.5 and 1. A single colour goes to 0,
    // which avoids a division by zero.
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0,
                            colors[i]);
    // Nothing beyond either end.
    p.fillRect(QRectF(-100, top, 300, bottom - top), gradient);
    p.restore();
}

void PetPainter::shade(const QPainterPath& head, double top, double bottom) {
    QPainter& p = current();
    p.save();
    p.setClipPath(head, Qt::IntersectClip);

    // The highlight sits where x = 38 would be after a turn with depth 0.8.
    const double highlightAngle = std::clamp(0.8 * yaw - std::asin(12.0 / 46.0), -1.5, 1.5);
    const QPointF light(kCentre + m_radius * std::sin(highlightAngle), top + 0.28 * (bottom - top));
    QRadialGradient highlight(light, 42);
    highlight.setColorAt(0, rgb(1, 1, 1, 0.32));
    highlight.setColorAt(1, rgb(1, 1, 1, 0));
    QPainterPath disc;
    disc.addEllipse(light, 42, 42);  // nothing beyond its radius
    p.fillPath(disc, highlight);

    // The centre moves with the turn, so the side that the features leave gets darker.
    const QPointF middle(kCentre + 0.35 * m_radius * std::sin(yaw), (top + bottom) / 2);
    QRadialGradient edge(middle, 58);
    // Clear up to 0.62 * 58, about 36 units from the middle, then darker up to an alpha of 0.26 at
    // 58.
    edge.setColorAt(0.62, rgb(0, 0, 0, 0));
    edge.setColorAt(1, rgb(0, 0, 0, 0.26));
    edge.setSpread(QGradient::PadSpread);  // everything farther keeps the darkest
    p.fillPath(head, edge);
    p.restore();
}

// Draws one eye of size e around c. An open eye is an oval with a highlight disc up and to the
// left: at e = 12 the oval is about 10 wide and 12 high, the disc about 4 across. Closed and happy
// eyes are single arcs, one sagging and one arched, without a highlight.
void PetPainter::eye(const QColor& color, PetArt::Eyes eyes, std::optional<QColor> highlight,
                     double e, QPointF c) {
    switch (eyes) {
        case PetArt::Eyes::Open:
            fill(ellipse(c.x() - 0.42 * e, c.y() - 0.5 * e, 0.84 * e, e), color);
            fill(ellipse(c.x() - 0.12 * e - 0.17 * e, c.y() - 0.18 * e - 0.17 * e, 0.34 * e,
                         0.34 * e),
                 highlight.value_or(m_cream));
            break;
        case PetArt::Eyes::Closed:
            stroke(curve({c.x() - 0.5 * e, c.y()}, {c.x(), c.y() + 0.42 * e},
                         {c.x() + 0.5 * e, c.y()}),
                   color, 0.34 * e, Qt::RoundCap);
            break;
        case PetArt::Eyes::Happy:
            stroke(curve({c.x() - 0.5 * e, c.y() + 0.2 * e}, {c.x(), c.y() - 0.5 * e},
                         {c.x() + 0.5 * e, c.y() + 0.2 * e}),
                   color, 0.34 * e, Qt::RoundCap);
            break;
    }
}

void PetPainter::earPair(const QPainterPath& left, const QColor& color) {
    feature(26, 0.55, [&] { fill(left, color); });
    // Mirrors about the centre line by x -> 100 - x: the tip of the fox's ear at 20 goes to 80, as
    // the pivot 26 goes to 74.
    const QPainterPath right = QTransform(-1, 0, 0, 1, 100, 0).map(left);
    feature(74, 0.55, [&] { fill(right, color); });
}

// Four curves, clockwise from the top, around x = 50, so left and right must add up to 100 for an
// even head. m places the widest point as a share of the height; k lies 60 % of the way from there
// to the bottom and rounds the lower cheeks. For the fox, from 22 to 96 with m = 0.46, the widest
// point is at y = 56 and k gives y = 80.
QPainterPath PetPainter::headPath(double t, double b, double l, double r, double m) {
    const double w = (r - l) / 2, h = b - t, k = m + 0.6 * (1 - m), cx = kCentre;
    QPainterPath path({cx, t});
    path.cubicTo({cx + 0.72 * w, t}, {r, t + 0.4 * m * h}, {r, t + m * h});
    path.cubicTo({r, t + k * h}, {cx + 0.6 * w, b}, {cx, b});
    path.cubicTo({cx - 0.6 * w, b}, {l, t + k * h}, {l, t + m * h});
    path.cubicTo({l, t + 0.4 * m * h}, {cx - 0.72 * w, t}, {cx, t});
    path.closeSubpath();
    return path;
}

// gradientTop may lie above the outline: the frog's colours start at 30 and its head at 34, so its
// top is already a little into the gradient.
void PetPainter::head(double top, double bottom, double left, double right, double widest,
                      const QList<QColor>& gradient, double gradientTop) {
    fillGradient(headPath(top, bottom, left, right, widest), gradient, gradientTop, bottom);
}

void PetPainter::draw(NotchPet::Kind kind, PetArt::Eyes eyes) {
    switch (kind) {
        case NotchPet::Kind::Fox:
            return drawFox(eyes);
        case NotchPet::Kind::Cat:
            return drawCat(eyes);
        case NotchPet::Kind::Panda:
            return drawPanda(eyes);
        case NotchPet::Kind::Frog:
            return drawFrog(eyes);
        case NotchPet::Kind::Bunny:
            return drawBunny(eyes);
    }
}

void PetPainter::drawFox(PetArt::Eyes eyes) {
    const QColor dark = rgb(0.86, 0.38, 0.10);
    earPair(triangle({10, 50}, {20, 4}, {46, 30}), dark);
    earPair(triangle({18, 40}, {22, 15}, {38, 31}), rgb(0.30, 0.16, 0.10));
    const QPainterPath outline = headPath(22, 96, 5, 95, 0.46);
    head(22, 96, 5, 95, 0.46, {rgb(1.0, 0.62, 0.25), rgb(0.96, 0.52, 0.16), dark}, 22);

    // The cream lower face turns inside the outline, which stays.
    QPainter& p = current();
    // The clip is set before feature() moves the painter, so it stays with the outline while the
    // face turns. save() and restore() keep it from the later parts.
    p.save();
    p.setClipPath(outline, Qt::IntersectClip);
    feature(50, 1.0, [&] {
        QPainterPath lower({2, 60});
        lower.quadTo({30, 58}, {50, 70});
        lower.quadTo({70, 58}, {98, 60});
        lower.lineTo(100, 100);
        lower.lineTo(0, 100);
        lower.closeSubpath();
        fill(lower, m_cream);
    });
    p.restore();

    // Shading after the cream face darkens both alike; the nose comes later and keeps its full
    // colour.
    shade(outline, 22, 96);
    feature(50, 1.2, [&] {
        fill(ellipse(44, 80, 12, 8), m_ink);
        fill(ellipse(46, 81.3, 4, 2.4), rgb(1, 1, 1, 0.45));
    });
    eyesPhase([&] {
        for (double x : {33.0, 67.0})
            feature(x, 1.0, [&] { eye(m_ink, eyes, m_cream, 12, {x, 56}); });
    });
}

void PetPainter::drawCat(PetArt::Eyes eyes) {
    const QColor dark = rgb(0.44, 0.47, 0.55);
    earPair(triangle({12, 48}, {16, 10}, {44, 28}), dark);
    earPair(triangle({19, 40}, {21, 19}, {37, 30}), m_pink);
    head(22, 94, 6, 94, 0.50, {rgb(0.72, 0.75, 0.82), rgb(0.60, 0.63, 0.70), dark}, 22);
    for (double x : {42.0, 50.0, 58.0})
        feature(x, 0.8, [&] { stroke(line({x, 26}, {x, 36}), dark, 3.5, Qt::RoundCap); });
    shade(headPath(22, 94, 6, 94, 0.50), 22, 94);
    feature(41, 1.1, [&] { fill(ellipse(30, 70, 22, 16), m_cream); });
    feature(59, 1.1, [&] { fill(ellipse(48, 70, 22, 16), m_cream); });
    feature(50, 1.2, [&] { fill(triangle({45, 70}, {55, 70}, {50, 76}), m_pink); });
    feature(50, 1.1, [&] {
        QPainterPath whiskers = line({30, 74}, {8, 70});
        whiskers.addPath(line({70, 74}, {92, 70}));
        whiskers.addPath(line({30, 80}, {8, 82}));
        whiskers.addPath(line({70, 80}, {92, 82}));
        stroke(whiskers, rgb(1, 1, 1, 0.85), 1.8, Qt::FlatCap);
    });
    eyesPhase([&] {
        for (double x : {33.0, 67.0})
            feature(x, 1.0, [&] { eye(rgb(0.20, 0.55, 0.30), eyes, m_cream, 13, {x, 56}); });
        // Slit pupils go with open eyes only. They use the same x and depth as the eyes and so
        // turn with them.
        if (!isOpen(eyes)) return;
        feature(33, 1.0, [&] { fill(ellipse(31.5, 51, 3, 10), m_ink); });
        feature(67, 1.0, [&] { fill(ellipse(65.5, 51, 3, 10), m_ink); });
    });
}

void PetPainter::drawPanda(PetArt::Eyes eyes) {
    const QColor black = rgb(0.12, 0.12, 0.14);
    feature(20, 0.5, [&] { fill(ellipse(7, 13, 26, 26), black); });
    feature(80, 0.5, [&] { fill(ellipse(67, 13, 26, 26), black); });
    head(18, 94, 4, 96, 0.48, {rgb(1, 1, 1), rgb(0.93, 0.93, 0.95), rgb(0.82, 0.83, 0.86)}, 18);
    // The patches lean by 0.5 radians, about 29 degrees, with opposite signs to mirror each other.
    // The copies in the capture list are there because lambdas could not capture structured
    // bindings before C++20.
    for (const auto& [x, turn] : {std::pair{33.0, 0.5}, std::pair{67.0, -0.5}})
        feature(x, 1.0, [&, x = x, turn = turn] {
            QPainter& p = current();
            p.save();
            p.translate(x, 56);
            p.rotate(degrees(turn));
            fill(ellipse(-10, -13, 20, 26), black);
            p.restore();
        });
    shade(headPath(18, 94, 4, 96, 0.48), 18, 94);
    eyesPhase([&] {
        for (double x : {33.0, 67.0})
            feature(x, 1.0, [&] { eye(m_cream, eyes, black, 9, {x, 55}); });
    });
    feature(50, 1.2, [&] {
        fill(ellipse(44, 70, 12, 8), black);
        QPainterPath mouth = line({50, 78}, {50, 83});
        mouth.addPath(curve({43, 84}, {50, 89}, {57, 84}));
        stroke(mouth, black, 2.5, Qt::RoundCap);
    });
}

void PetPainter::drawFrog(PetArt::Eyes eyes) {
    const QColor green = rgb(0.36, 0.78, 0.36);
    feature(28, 0.75, [&] { fill(ellipse(11, 18, 34, 32), green); });
    feature(72, 0.75, [&] { fill(ellipse(55, 18, 34, 32), green); });
    head(34, 94, 2, 98, 0.42, {rgb(0.50, 0.88, 0.45), green, rgb(0.20, 0.58, 0.26)}, 30);
    shade(headPath(34, 94, 2, 98, 0.42), 34, 94);
    // The eyeballs are drawn outside eyesPhase(), so they belong to the body; the pupils or lids
    // belong to the eyes.
    feature(28, 0.75, [&] { fill(ellipse(17, 23, 22, 22), m_cream); });
    feature(72, 0.75, [&] { fill(ellipse(61, 23, 22, 22), m_cream); });
    eyesPhase([&] {
        for (double x : {28.0, 72.0})
            feature(x, 0.75, [&] {
                if (isOpen(eyes)) {
                    fill(ellipse(x - 5.5, 28.5, 11, 13), m_ink);
                    fill(ellipse(x - 4, 30, 4, 4), m_cream);
                    return;
                }
                // A lid over the eyeball with the arc of a closed or happy eye.
                fill(ellipse(x - 11, 23, 22, 22), green);
                const bool closed = eyes == PetArt::Eyes::Closed;
                // The arc reaches halfway to its control point: closed sags from 34 to 37, happy
                // rises from 37 to 33.
                const double e = closed ? 34 : 37, c = closed ? 40 : 29;
                stroke(curve({x - 8, e}, {x, c}, {x + 8, e}), m_ink, 3.5, Qt::RoundCap);
            });
    });
    const QColor cheek = rgb(1.0, 0.55, 0.55, 0.6);
    feature(22, 1.0, [&] { fill(ellipse(15, 68, 14, 8), cheek); });
    feature(78, 1.0, [&] { fill(ellipse(71, 68, 14, 8), cheek); });
    feature(50, 1.05, [&] {
        stroke(curve({30, 74}, {50, 88}, {70, 74}), rgb(0.10, 0.30, 0.12), 3, Qt::FlatCap);
    });
}

void PetPainter::drawBunny(PetArt::Eyes eyes) {
    const QColor grey = rgb(0.84, 0.81, 0.80);
    // The ears come before the head, which covers their roots: they reach down to about y = 51 and
    // the head starts at 38. A depth of 0.4 lets them move less than the face.
    for (const auto& [x, turn] : {std::pair{36.0, -0.12}, std::pair{64.0, 0.12}})
        feature(x, 0.4, [&, x = x, turn = turn] {
            QPainter& p = current();
            p.save();
            p.translate(x, 26);
            p.rotate(degrees(turn));
            fill(ellipse(-9, -25, 18, 50), grey);
            fill(ellipse(-4.5, -17, 9, 38), m_pink);
            p.restore();
        });
    head(38, 96, 8, 92, 0.48, {rgb(0.97, 0.95, 0.93), rgb(0.94, 0.91, 0.90), grey}, 38);
    shade(headPath(38, 96, 8, 92, 0.48), 38, 96);
    const QColor cheek = rgb(1.0, 0.60, 0.65, 0.55);
    feature(26, 1.0, [&] { fill(ellipse(19.5, 72, 13, 8), cheek); });
    feature(74, 1.0, [&] { fill(ellipse(67.5, 72, 13, 8), cheek); });
    feature(50, 1.2, [&] {
        fill(triangle({45, 74}, {55, 74}, {50, 80}), m_pink);
        QPainterPath mouth = line({50, 80}, {50, 85});
        mouth.addPath(curve({44, 86}, {47, 89}, {50, 85}));
        mouth.addPath(curve({56, 86}, {53, 89}, {50, 85}));
        stroke(mouth, rgb(0.55, 0.45, 0.45), 2.2, Qt::RoundCap);
    });
    eyesPhase([&] {
        for (double x : {34.0, 66.0})
            feature(x, 1.0, [&] { eye(m_ink, eyes, m_cream, 11, {x, 64}); });
    });
}

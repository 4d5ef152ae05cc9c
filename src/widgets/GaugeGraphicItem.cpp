/*
 * Draws one fraction as a ring, thermometer, row of lamps, dial or digital readout. The setters
 * store a value only when it differs, then signal and schedule a repaint. paint() takes the margin
 * off the item's size, moves the origin to the inner corner and hands that room to the painter of
 * the current style. Static helpers work out the geometry from the room and the fraction alone,
 * and the painters draw what they return. Glows go beneath the sharp shapes and may spill into the
 * margin.
 */
#include "widgets/GaugeGraphicItem.h"

#include <QConicalGradient>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "core/SoftShadow.h"
#include "core/SystemColors.h"

namespace {

constexpr int kLampCount = 10;
constexpr double kRingWidth = 6;
constexpr double kTubeWidth = 12;
// Wider than the tube by 4 on each side; the tube's end reaches into it.
constexpr double kBulbDiameter = 20;
constexpr double kDialWidth = 5;

using SystemColors::withAlpha;

// A glow of what `draw` paints, reaching into the item's margin.
void glow(QPainter& p, QSizeF room, const QColor& color, double radius,
          const std::function<void(QPainter&)>& draw) {
    // The painter is already moved in by kMargin, so the widened rectangle covers exactly the
    // whole item.
    const double m = GaugeGraphicItem::kMargin;
    SoftShadow::paint(p, QRectF(QPointF(), room).adjusted(-m, -m, m, m), color, radius, draw);
}

QPainterPath capsule(const QRectF& rect) {
    QPainterPath path;
    // Half the shorter side rounds the ends fully whether the shape lies or stands; a square
    // becomes a circle.
    const double r = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, r, r);
    return path;
}

// A point of the dial at `degrees` (growing clockwise on screen, 270 up).
QPointF onDial(QPointF centre, double radius, double degrees) {
    // Screen y grows downwards, so plain cosine and sine already run clockwise: 180 is left, 270
    // up and 360 right.
    const double a = degrees * std::numbers::pi / 180;
    return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

// The arc of the dial from 180° (left) clockwise over the top by `sweep` degrees.
QPainterPath dialArc(const GaugeGraphicItem::Dial& dial, double sweep) {
    const QRectF box(dial.centre - QPointF(dial.radius, dial.radius),
                     QSizeF(2 * dial.radius, 2 * dial.radius));
    // The path must start on the arc's first point, since arcTo() joins the current position to
    // the arc with a straight line.
    QPainterPath path(onDial(dial.centre, dial.radius, 180));
    // QPainterPath counts angles counter-clockwise on screen.
    path.arcTo(box, 180, -sweep);
    return path;
}

QFont monospaced(int pixelSize, QFont::Weight weight) {
    QFont f(QStringLiteral("monospace"));
    // Pixel size keeps the text in the same units as the rest of the layout, whatever the screen's
    // DPI.
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

}  // namespace

GaugeGraphicItem::GaugeGraphicItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

template <class T>
void GaugeGraphicItem::assign(T& field, const T& value) {
    // Leaving early on an equal value saves a repaint and a signal when a reading has not moved.
    if (field == value) return;
    field = value;
    emit changed();
    update();
}

void GaugeGraphicItem::setStyle(const QString& raw) {
    assign(m_style, GaugeStyle::fromStored(raw));
}
void GaugeGraphicItem::setFraction(double f) {
    // NaN is caught first because clamp would let it through, and since it never equals itself,
    // assign() would then repaint on each call. A value of 1.3 becomes 1.
    assign(m_fraction, std::isnan(f) ? 0.0 : std::clamp(f, 0.0, 1.0));
}
void GaugeGraphicItem::setColor(const QColor& color) {
    assign(m_color, color);
}
void GaugeGraphicItem::setNumber(const QString& number) {
    assign(m_number, number);
}
void GaugeGraphicItem::setDetail(const QString& detail) {
    assign(m_detail, detail);
}

QRectF GaugeGraphicItem::ringCircle(QSizeF room) {
    // The 8 leaves 4 on each side, of which the 6 wide stroke takes 3. A room of 60 by 80 gives a
    // circle of 52 at (4, 14).
    const double side = std::max(0.0, std::min(room.width(), room.height()) - 8);
    return QRectF((room.width() - side) / 2, (room.height() - side) / 2, side, side);
}

GaugeGraphicItem::Thermometer GaugeGraphicItem::thermometer(QSizeF room, double f) {
    // The bottom 10 stay free; the tube ends 12 above the rest, where the
    // bulb sits with its centre 2 below the tube's end.
    const double tubeHeight = std::max(0.0, room.height() - 10 - 12);
    const double x = (room.width() - kTubeWidth) / 2;
    // The fill is never shorter than the tube is wide, so its rounded ends keep their shape and
    // even a fraction of 0 shows a stub above the bulb.
    const double fill = std::max(kTubeWidth, tubeHeight * f);
    Thermometer t;
    // In a room 100 high the tube runs from 0 to 78, a fraction of 0.5 fills 39 to 78, and the
    // bulb spans 70 to 90 with its centre at 80.
    t.tube = QRectF(x, 0, kTubeWidth, tubeHeight);
    t.fill = QRectF(x, tubeHeight - fill, kTubeWidth, fill);
    t.bulb = QRectF((room.width() - kBulbDiameter) / 2, tubeHeight + 12 - kBulbDiameter,
                    kBulbDiameter, kBulbDiameter);
    return t;
}

int GaugeGraphicItem::litLamps(double f) {
    // Rounds to the nearest lamp: 0.44 lights 4 and 0.46 lights 5. The clamp covers callers that
    // pass a fraction outside 0 to 1.
    return std::clamp(int(std::lround(f * kLampCount)), 0, kLampCount);
}

QList<QRectF> GaugeGraphicItem::lamps(QSizeF room) {
    constexpr double spacing = 2, padding = 6;
    // Ten lamps have nine gaps. A room 130 wide leaves 130 - 12 - 18 = 100, so each lamp is 10
    // wide and the last ends at 124, 6 short of the edge.
    const double width =
        std::max(0.0, (room.width() - 2 * padding - spacing * (kLampCount - 1)) / kLampCount);
    QList<QRectF> out;
    for (int i = 0; i < kLampCount; ++i)
        out << QRectF(padding + i * (width + spacing), 0, width, room.height());
    return out;
}

// The colour depends on the lamp's place, not on the reading: the first six take the gauge's
// colour, the next two are amber and the last two red. At 0.9 the nine lit lamps split into six,
// two and one.
QColor GaugeGraphicItem::lampColor(int index, const QColor& color) {
    if (index >= 8) return QColor::fromRgbF(1, 0.32f, 0.3f);
    if (index >= 6) return QColor::fromRgbF(1, 0.8f, 0.25f);
    return color;
}

GaugeGraphicItem::Dial GaugeGraphicItem::dial(QSizeF room) {
    // Only the upper half of the circle is drawn, so the radius may exceed half the height and the
    // centre sits below the middle. A room of 100 by 50 gives min(80, 100) / 2 - 3 = 37 and a
    // centre at y = 25 + 12.95. A tiny room can give a negative radius, which paintDial() checks
    // for.
    const double r = std::min(1.6 * room.height(), room.width()) * 0.5 - 3;
    return {r, QPointF(room.width() / 2, room.height() / 2 + 0.35 * r)};
}

double GaugeGraphicItem::needleAngle(double f) {
    // Measured from straight up, as the needle is drawn: 0 gives -90 (left), 0.5 gives 0 (up) and
    // 1 gives 90 (right).
    return 180 * f - 90;
}

void GaugeGraphicItem::paint(QPainter* painter) {
    // What remains inside the margin; an item no larger than its margins draws nothing.
    const QSizeF room(width() - 2 * kMargin, height() - 2 * kMargin);
    if (room.width() <= 0 || room.height() <= 0) return;
    QPainter& p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the room's top left corner is the origin, which the geometry helpers and glow()
    // rely on.
    p.translate(kMargin, kMargin);
    switch (m_style) {
        case GaugeStyle::Kind::Ring:
            paintRing(p, room);
            break;
        case GaugeStyle::Kind::Bar:
            paintThermometer(p, room);
            break;
        case GaugeStyle::Kind::Segments:
            paintLamps(p, room);
            break;
        case GaugeStyle::Kind::Dial:
            paintDial(p, room);
            break;
        case GaugeStyle::Kind::Digital:
            paintDigital(p, room);
            break;
        case GaugeStyle::Kind::Liquid:
            break;  // drawn by the liquid gauge
    }
}

void GaugeGraphicItem::paintRing(QPainter& p, QSizeF room) const {
    const QRectF circle = ringCircle(room);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(Qt::white, 0.1), kRingWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(circle);
    // At 0 only the faint track shows.
    if (m_fraction <= 0) return;

    // Clockwise from the top.
    QPainterPath arc(QPointF(circle.center().x(), circle.top()));
    // Qt counts angles counter-clockwise from the right, so 90 is the top and a negative sweep
    // runs clockwise: 0.25 sweeps -90 and ends at the right.
    arc.arcTo(circle, 90, -360 * m_fraction);
    glow(p, room, withAlpha(m_color, 0.6), 4, [&](QPainter& mask) {
        mask.strokePath(arc, QPen(Qt::white, kRingWidth, Qt::SolidLine, Qt::RoundCap));
    });
    // The gradient turns clockwise from the top; Qt's turns the other way.
    QConicalGradient gradient(circle.center(), 90);
    gradient.setColorAt(0, m_color);
    // Going clockwise the positions fall from 1 to 0, so the arc starts at this fainter stop and
    // strengthens towards its tip.
    gradient.setColorAt(1, withAlpha(m_color, 0.55));
    p.strokePath(arc, QPen(QBrush(gradient), kRingWidth, Qt::SolidLine, Qt::RoundCap));
}

void GaugeGraphicItem::paintThermometer(QPainter& p, QSizeF room) const {
    const Thermometer t = thermometer(room, m_fraction);
    p.fillPath(capsule(t.tube), withAlpha(Qt::white, 0.1));

    const QPainterPath fill = capsule(t.fill);
    glow(p, room, withAlpha(m_color, 0.5), 3,
         [&](QPainter& mask) { mask.fillPath(fill, Qt::white); });
    // Runs up the filled part only, so the full colour meets the bulb and the fainter one marks
    // the current level at any fraction.
    QLinearGradient gradient(t.fill.bottomLeft(), t.fill.topLeft());
    gradient.setColorAt(0, m_color);
    gradient.setColorAt(1, withAlpha(m_color, 0.6));
    p.fillPath(fill, gradient);

    QPainterPath bulb;
    bulb.addEllipse(t.bulb);
    // Drawn after the tube's fill, so the bulb and its glow cover the fill's lower end.
    glow(p, room, withAlpha(m_color, 0.6), 4,
         [&](QPainter& mask) { mask.fillPath(bulb, Qt::white); });
    p.fillPath(bulb, m_color);
}

void GaugeGraphicItem::paintLamps(QPainter& p, QSizeF room) const {
    const int lit = litLamps(m_fraction);
    QList<std::pair<QColor, QPainterPath>> litByColor;  // one glow per colour
    // The unlit lamps have no glow and share one colour, so a single path and one fill do for
    // them.
    QPainterPath unlit;
    const QList<QRectF> rects = lamps(room);
    for (int i = 0; i < rects.size(); ++i) {
        if (i >= lit) {
            unlit.addRoundedRect(rects[i], 2, 2);
            continue;
        }
        const QColor fill = lampColor(i, m_color);
        // Comparing with the last group is enough, as lamps of one colour stand side by side. Nine
        // lit lamps then need at most three glows instead of nine.
        if (litByColor.isEmpty() || litByColor.last().first != fill) litByColor.append({fill, {}});
        litByColor.last().second.addRoundedRect(rects[i], 2, 2);
    }
    for (const auto& [fill, path] : litByColor) {
        glow(p, room, withAlpha(fill, 0.7), 2,
             [&](QPainter& mask) { mask.fillPath(path, Qt::white); });
        p.fillPath(path, fill);
    }
    p.fillPath(unlit, withAlpha(Qt::white, 0.08));
}

void GaugeGraphicItem::paintDial(QPainter& p, QSizeF room) const {
    const Dial d = dial(room);
    // Too small a room leaves no radius to draw with.
    if (d.radius <= 0) return;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(Qt::white, 0.12), kDialWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(dialArc(d, 180));
    if (m_fraction > 0) {
        p.setPen(QPen(m_color, kDialWidth, Qt::SolidLine, Qt::RoundCap));
        // The full track is 180 degrees, so 0.25 covers 45 of them from the left end.
        p.drawPath(dialArc(d, 180 * m_fraction));
    }
    p.setPen(QPen(withAlpha(Qt::white, 0.35), 1, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i <= 6; ++i) {
        // Seven ticks from the left end over the top to the right, 30 degrees apart. At radius 37
        // each runs from 31 in to 27, clear of the arc's stroke.
        const double a = 180 + 30 * i;
        p.drawLine(onDial(d.centre, d.radius - 6, a), onDial(d.centre, d.radius - 10, a));
    }
    p.save();
    // With the dial's centre as the origin, the needle is a plain upright capsule turned about its
    // foot. restore() must come before the hub, which is placed in room coordinates.
    p.translate(d.centre);
    p.rotate(needleAngle(m_fraction));
    // Reaches the outer ends of the ticks, which also start 6 inside the radius.
    const double length = std::max(0.0, d.radius - 6);
    p.fillPath(capsule(QRectF(-1.25, -length, 2.5, length)), Qt::white);
    p.restore();
    QPainterPath hub;
    hub.addEllipse(d.centre, 3.5, 3.5);
    p.fillPath(hub, Qt::white);
}

void GaugeGraphicItem::paintDigital(QPainter& p, QSizeF room) const {
    const QFont numberFont = monospaced(30, QFont::ExtraBold);
    const QFont percentFont = monospaced(11, QFont::Bold);
    const QFont detailFont = monospaced(10, QFont::DemiBold);
    const QFontMetricsF numberMetrics(numberFont), percentMetrics(percentFont),
        detailMetrics(detailFont);
    // The width at full size of the number and the smaller percent sign together. At 80 in a room
    // of 60 the scale is 0.75; at 200 it stops at 0.4.
    const double natural =
        numberMetrics.horizontalAdvance(m_number) + percentMetrics.horizontalAdvance("%");
    // Kept on one line, shrinking to 40 % at most.
    const double scale = natural > 0 ? std::clamp(room.width() / natural, 0.4, 1.0) : 1.0;
    const double numberHeight = numberMetrics.height() * scale;
    constexpr double spacing = 4, barHeight = 4;
    const bool hasDetail = !m_detail.isEmpty();
    // The height of the whole stack, so that it can be centred; without a detail line its gap is
    // left out too.
    const double total =
        numberHeight + spacing + barHeight + (hasDetail ? spacing + detailMetrics.height() : 0);
    double y = (room.height() - total) / 2;

    QPainterPath number;
    // Text as a path lets the glow and the fill use the same outline. Both parts take the number
    // font's ascent, which puts the percent sign on the same baseline.
    number.addText(0, numberMetrics.ascent(), numberFont, m_number);
    number.addText(numberMetrics.horizontalAdvance(m_number), numberMetrics.ascent(), percentFont,
                   "%");
    QTransform place;
    // Qt applies the later call to the points first, so the text is scaled about its origin and
    // then moved. The shift therefore uses the scaled width.
    place.translate((room.width() - natural * scale) / 2, y);
    place.scale(scale, scale);
    number = place.map(number);
    glow(p, room, withAlpha(m_color, 0.7), 5,
         [&](QPainter& mask) { mask.fillPath(number, Qt::white); });
    p.fillPath(number, m_color);
    y += numberHeight + spacing;

    p.fillPath(capsule(QRectF(0, y, room.width(), barHeight)), withAlpha(Qt::white, 0.1));
    // The bar repeats the fraction below the number, filling from the left; at 0 just its track
    // remains.
    if (m_fraction > 0)
        p.fillPath(capsule(QRectF(0, y, room.width() * m_fraction, barHeight)), m_color);
    y += barHeight + spacing;

    if (hasDetail) {
        p.setFont(detailFont);
        p.setPen(withAlpha(Qt::white, 0.7));
        // The detail keeps its size and is cut with an ellipsis when too wide, unlike the number,
        // which shrinks.
        const QString text = detailMetrics.elidedText(m_detail, Qt::ElideRight, room.width());
        p.drawText(QRectF(0, y, room.width(), detailMetrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

/*
 * Turns kind, intensity, drift and scale into particle emitters with their pictures. The setters
 * of those four store the value and call apply(), which compares the whole input with the last one
 * applied and rebuilds on a difference. cellsFor then chooses the layers, three for snow, rain and
 * storm and one for drizzle, and draws their pictures at twice the shown size, made good by a cell
 * scale of 0.5.
 */
#include "weather/PrecipitationCells.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

using Kind = Precipitation::Kind;

QColor rgba(double r, double g, double b, double a) {
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

}  // namespace

PrecipitationCells::PrecipitationCells(QObject* parent) : QObject(parent) {}

QString PrecipitationCells::kind() const {
    return m_hasKind ? Precipitation::kindName(m_fall.kind) : QString();
}

void PrecipitationCells::setKind(const QString& kind) {
    const auto named = Precipitation::kindNamed(kind);
    // An unknown name leaves the previous kind in m_fall, so m_hasKind has to be checked before
    // that kind is used.
    m_hasKind = named.has_value();
    if (named) m_fall.kind = *named;
    apply();
}

void PrecipitationCells::setIntensity(double intensity) {
    m_fall.intensity = intensity;
    apply();
}

void PrecipitationCells::setDrift(double drift) {
    m_fall.drift = drift;
    apply();
}

void PrecipitationCells::setScale(double scale) {
    m_scale = scale;
    apply();
}

void PrecipitationCells::setFlash(bool flash) {
    // There is no apply() here: the flag is read at the next rebuild, so it must be set before the
    // input change that brings the storm.
    m_flash = flash;
    emit inputChanged();
}

void PrecipitationCells::apply() {
    emit inputChanged();
    const std::optional<std::pair<Precipitation, double>> wanted =
        m_hasKind ? std::optional(std::pair(m_fall, m_scale)) : std::nullopt;
    // Without a kind the input is nullopt whatever the other values are, so changing them then
    // rebuilds nothing.
    if (wanted == m_applied) return;
    m_applied = wanted;
    m_blinks = m_hasKind && m_fall.kind == Kind::storm && m_flash;
    m_built = m_hasKind ? cellsFor(m_fall, m_scale) : QList<Cell>();
    // Sent last, so that listeners find the new cells and the new blink flag together.
    emit cellsChanged();
}

double PrecipitationCells::Cell::side() const {
    return std::max(image.width(), image.height());
}

// A longitude of π + 0.45 gives about 64 degrees, which points down and to the right, so positive
// drift carries drops rightwards.
double PrecipitationCells::Cell::angle() const {
    // Qt's angles turn clockwise from the x axis; π is straight down.
    return 90 - degrees(longitude - std::numbers::pi);
}

QList<PrecipitationCells::Cell> PrecipitationCells::cellsFor(const Precipitation& fall, double s) {
    const double i = fall.intensity;
    const double d = fall.drift;
    QList<Cell> cells;
    if (fall.kind == Kind::snow) {
        struct Flake {
            double radius, birth, velocity, range, xAcceleration;
        };
        // Bigger flakes fall faster. At intensity 0.5 the layers give 26, 39 and 30 flakes a
        // second. The scale s plays no part in snow, and drift acts as sideways acceleration
        // instead of turning the emission.
        const Flake flakes[] = {{3.4, 4 + 44 * i, 30, 7.5, 4 + 40 * d},
                                {2.2, 6 + 66 * i, 20, 5, -3 + 30 * d},
                                {1.4, 5 + 50 * i, 13, 3.25, 1.5 + 20 * d}};
        for (const Flake& f : flakes) {
            Cell cell;
            cell.image = flakeImage(f.radius);
            cell.lifetime = 16;
            cell.birthRate = f.birth;
            cell.velocity = f.velocity;
            cell.velocityRange = f.range;
            cell.longitude = std::numbers::pi;
            cell.emissionRange = 0.25;
            cell.xAcceleration = f.xAcceleration;
            cell.yAcceleration = 1.5;
            cell.scale = 0.5;
            cell.scaleRange = 0.12;
            cell.alphaRange = 0.35;
            cells.append(cell);
        }
        return cells;
    }
    struct Streak {
        double length, width, birth, velocity, alpha;
    };
    // At scale 0.5 the length shrinks to 0.775 of its full value, while speed and birth rate
    // halve.
    const double reach = 0.55 + 0.45 * s;
    QList<Streak> streaks;
    if (fall.kind == Kind::drizzle)
        streaks = {{(6 + 3 * i) * reach, 1.2, (3 + 16 * i) * s, (50 + 15 * i) * s, 0.5}};
    else
        streaks = {{(11 + 9 * i) * reach, 1.6, (2 + 30 * i) * s, (90 + 55 * i) * s, 0.8},
                   {(8 + 6 * i) * reach, 1.3, (3 + 40 * i) * s, (68 + 37 * i) * s, 0.5},
                   {(5 + 3 * i) * reach, 1.0, (4 + 50 * i) * s, (48 + 22 * i) * s, 0.28}};
    for (const Streak& streak : streaks) {
        Cell cell;
        // The picture leans by the same 0.45 * d as the longitude below, so a drop points the way
        // it is sent out; change both together.
        cell.image = streakImage(streak.length, streak.width, 0.45 * d);
        // The birth rate grows with s as the lifetime shrinks, so the number of drops alive does
        // not depend on s: at intensity 0.5 the first rain layer keeps about 17 * 6 = 102.
        cell.lifetime = 6 / s;
        cell.birthRate = streak.birth;
        cell.velocity = streak.velocity;
        cell.velocityRange = 0.12 * streak.velocity;
        cell.longitude = std::numbers::pi + 0.45 * d;
        cell.emissionRange = 0.01;
        cell.yAcceleration = 15;
        cell.scale = 0.5;
        cell.scaleRange = 0.08;
        cell.alpha = streak.alpha;
        cell.alphaRange = 0.2;
        cells.append(cell);
    }
    return cells;
}

QImage PrecipitationCells::streakImage(double length, double width, double tilt) {
    // Room for the stroke plus the sideways run of the slanted line. The tilt must stay below a
    // right angle, near which the tangent grows without bound.
    int b = int(std::ceil(2 * width + 2 * length * std::tan(std::abs(tilt))));
    if (b < 3) b = 2;
    // A length of 15.5 gives 31 pixels, shown as about 15.5 at scale 0.5; lengths below 3.5 end up
    // at 6 pixels.
    int e = int(2 * length);
    if (e < 7) e = 6;
    // Square, the streak centred: particles are drawn as squares.
    const int side = std::max(b, e);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show around the streak.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((side - b) / 2.0, (side - e) / 2.0);
    QLinearGradient gradient(b / 2.0, 0, b / 2.0, e);
    gradient.setColorAt(0, rgba(0.78, 0.88, 1.0, 0));
    gradient.setColorAt(1, rgba(0.85, 0.93, 1.0, 1));
    if (tilt == 0) {
        painter.fillRect(QRectF(0, 0, b, e), gradient);
        return image;
    }
    // Top-left origin here: the line runs from its top end down to its foot.
    const double w = width;
    // The ends sit w inside the box, because the stroke is 2w wide and its round caps reach w
    // beyond them.
    const QPointF top = tilt > 0 ? QPointF(w, w) : QPointF(b - w, w);
    const QPointF foot = tilt > 0 ? QPointF(b - w, e - w) : QPointF(w, e - w);
    QPainterPath line(top);
    line.lineTo(foot);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * w);
    stroker.setCapStyle(Qt::RoundCap);
    // The fade now follows the slanted line instead of running straight down.
    gradient.setStart(top.x(), 0);
    gradient.setFinalStop(foot.x(), e);
    painter.fillPath(stroker.createStroke(line), gradient);
    return image;
}

QImage PrecipitationCells::flakeImage(double radius) {
    // A radius of 3.4 gives a side of 14 pixels, shown as about 7 at scale 0.5.
    const int side = int(std::ceil(4 * radius));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QRadialGradient gradient(QPointF(side / 2.0, side / 2.0), side / 2.0);
    // White stays solid for the first 35% of the way out, then fades. Beyond the last stop the
    // colour stays transparent, which keeps the corners clear.
    gradient.setColorAt(0.35, Qt::white);
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), gradient);
    return image;
}

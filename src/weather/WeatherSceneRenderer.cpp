/*
 * Draws the moving parts of a weather scene and picks its sky colours. kindFor() sorts a symbol
 * name into a kind, and draw() uses that kind and the flags to choose one painter for the back or
 * front layer. The painters keep no state between frames: each derives positions, sizes and speeds
 * from sceneHash() of a particle's index and a channel, then moves them by the time given.
 * Changing a channel number or an index formula therefore changes the look of the scene, and
 * reusing a channel ties two properties together.
 */
#include "weather/WeatherSceneRenderer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "core/SineHash.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "weather/GlowTheme.h"
#include "weather/NaturalSky.h"

namespace {

using Kind = WeatherSceneRenderer::Kind;

double h(qint64 index, int channel) {
    return WeatherSceneRenderer::sceneHash(index, channel);
}

QColor rgb(double r, double g, double b) {
    return QColor::fromRgbF(float(r), float(g), float(b));
}

QColor withAlpha(QColor color, double alpha) {
    // setAlphaF() expects 0 to 1, so a computed opacity is clamped first.
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

QPen strokePen(const QBrush& brush, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    QPen pen(brush, width, Qt::SolidLine, cap, join);
    // Only miter joins use this limit; the round joins of the lightning ignore it.
    pen.setMiterLimit(10);
    return pen;
}

using Sky = std::array<QColor, 3>;

Sky skyOfKind(Kind kind) {
    switch (kind) {
        case Kind::cloudy:
        case Kind::snow:
        case Kind::fog:
            return {rgb(0.36, 0.50, 0.70), rgb(0.55, 0.66, 0.80), rgb(0.70, 0.78, 0.88)};
        case Kind::rain:
        case Kind::heavyRain:
            return {rgb(0.22, 0.30, 0.42), rgb(0.36, 0.45, 0.58), rgb(0.48, 0.56, 0.68)};
        case Kind::storm:
            return {rgb(0.08, 0.10, 0.16), rgb(0.17, 0.20, 0.28), rgb(0.28, 0.31, 0.40)};
        case Kind::clear:
        case Kind::partly:
        case Kind::wind:
            // These three share the blue daytime sky returned after the switch.
            break;
    }
    return {rgb(0.10, 0.38, 0.82), rgb(0.28, 0.58, 0.94), rgb(0.56, 0.78, 0.98)};
}

const Sky kNightSky = {rgb(0, 0, 0), rgb(0.01, 0.015, 0.04), rgb(0.03, 0.05, 0.12)};

// A pulse rising over `rise` seconds and falling until `length`.
double pulse(double x, double rise, double length) {
    // With rise 0.03 and length 0.16, x = 0.015 gives 0.5 on the way up, 0.03 gives the peak of 1,
    // and 0.095 gives 0.5 on the way down.
    if (x < 0 || x >= length) return 0;
    if (x < rise) return x / rise;
    return std::max(0.0, 1 - (x - rise) / (length - rise));
}

}  // namespace

double WeatherSceneRenderer::sceneHash(qint64 index, int channel) {
    return sineHash(double(index), channel);
}

WeatherSceneRenderer::Kind WeatherSceneRenderer::kindFor(const QString& symbol) {
    struct Rule {
        const char* text;
        Kind kind;
    };
    // The first match wins, so the order matters: "cloud.bolt.rain.fill" has to meet "bolt" before
    // "rain", and "cloud.heavyrain.fill" has to meet "heavyrain" before the "rain" inside it.
    static const Rule contains[] = {
        {"bolt", Kind::storm},
        {"snow", Kind::snow},
        {"sleet", Kind::snow},
        {"hail", Kind::snow},
        {"heavyrain", Kind::heavyRain},
        {"rain", Kind::rain},
        {"drizzle", Kind::rain},
        {"fog", Kind::fog},
        {"haze", Kind::fog},
        {"smoke", Kind::fog},
        {"dust", Kind::fog},
        {"wind", Kind::wind},
        {"tornado", Kind::wind},
        {"hurricane", Kind::wind},
    };
    for (const Rule& rule : contains)
        if (symbol.contains(QLatin1String(rule.text))) return rule.kind;
    // Reached only when no weather word matched, so "cloud.sun.rain" has already become rain.
    if (symbol.startsWith("cloud.sun") || symbol.startsWith("cloud.moon")) return Kind::partly;
    if (symbol.contains("cloud")) return Kind::cloudy;
    // Everything else ends here, including plain sun and moon symbols and unknown names.
    return Kind::clear;
}

std::array<QColor, 3> WeatherSceneRenderer::skyColors(const std::optional<QString>& symbol,
                                                      std::optional<bool> night) {
    // The name is tested before the night flag: sunrise and sunset keep their own colours at any
    // hour, and a moon symbol gives the night sky even when the flag says day.
    const QString name = symbol.value_or("sun.max");
    if (name.startsWith("sunset"))
        return {rgb(0.14, 0.18, 0.46), rgb(0.62, 0.36, 0.58), rgb(1.0, 0.55, 0.28)};
    if (name.startsWith("sunrise"))
        return {rgb(0.28, 0.42, 0.78), rgb(0.93, 0.62, 0.62), rgb(1.0, 0.78, 0.48)};
    if (name.contains("moon")) return kNightSky;
    // value_or() evaluates its argument even when night is set, so the clock is read on every call
    // that gets this far.
    const bool dark = night.value_or(NaturalSky::isNight(Platform::get<Clock>().now()));
    return dark ? kNightSky : skyOfKind(kindFor(name));
}

const QPainterPath& WeatherSceneRenderer::cloudShape() {
    // Built on the first call and shared afterwards, since uniting paths is too much work to
    // repeat for each cloud.
    static const QPainterPath shape = [] {
        QPainterPath base;
        // The flat base spans the full unit width, from -0.5 to 0.5; the two circles rise from it
        // to y = -0.36, so the cloud is 0.53 high for a width of 1.
        base.addRoundedRect(QRectF(-0.5, -0.05, 1, 0.22), 0.11, 0.11);
        QPainterPath puffs;
        puffs.addEllipse(QRectF(-0.38, -0.24, 0.38, 0.38));
        puffs.addEllipse(QRectF(-0.1, -0.36, 0.48, 0.48));
        QPainterPath outline = base.united(puffs);
        outline.setFillRule(Qt::WindingFill);
        return outline;
    }();
    return shape;
}

void WeatherSceneRenderer::draw(QPainter& painter, int layer, double width, double height,
                                double t) const {
    // The painters below set pens and brushes without putting them back; this save and the restore
    // at the end keep that from the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (layer == 1) {
        switch (kind) {
            case Kind::clear:
            case Kind::partly:
                // Clear and partly skies go by night, the other starry kinds by darkHours.
                // WeatherSceneItem::paintsLayer() mirrors this switch to decide whether a timer is
                // needed, so change both together.
                if (night) starField(painter, 46, width, height, t);
                break;
            case Kind::cloudy:
                if (darkHours) starField(painter, 34, width, height, t);
                break;
            case Kind::rain:
                if (darkHours) starField(painter, 16, width, height, t);
                break;
            case Kind::snow:
                if (darkHours) starField(painter, 20, width, height, t);
                break;
            case Kind::wind:
                if (darkHours) starField(painter, 30, width, height, t);
                break;
            case Kind::storm:
                lightning(painter, width, height, t);
                break;
            case Kind::fog:
                fogBands(painter, width, height, t);
                break;
            case Kind::heavyRain:
                break;
        }
    } else if (layer == 2) {
        switch (kind) {
            case Kind::rain:
                rainStreaks(painter, drizzle ? 26 : 90, width, height, t);
                break;
            case Kind::heavyRain:
                rainStreaks(painter, 170, width, height, t);
                break;
            case Kind::storm:
                rainStreaks(painter, 140, width, height, t);
                break;
            case Kind::snow:
                snow(painter, width, height, t);
                break;
            case Kind::wind:
                windLines(painter, width, height, t);
                break;
            default:
                break;
        }
    }
    painter.restore();
}

void WeatherSceneRenderer::starField(QPainter& painter, int count, double w, double hgt,
                                     double t) const {
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // The factor 0.7 keeps the stars in the upper part of the sky.
        const QPointF centre(h(i, 1) * w, h(i, 2) * hgt * 0.7);
        const double r = 0.8 + 1.6 * h(i, 5);
        // The sine is brought into 0 to 1 first, so twinkle stays between 0.35 and 1 and a star
        // dims without going out. Channel 4 shifts the phase and channel 3 sets the rate, so the
        // stars do not blink together.
        const double twinkle =
            0.35 + 0.65 * (0.5 + 0.5 * std::sin(6.28 * h(i, 4) + t * (0.6 + 1.8 * h(i, 3))));
        painter.setBrush(withAlpha(Qt::white, 0.65 * twinkle));
        painter.drawEllipse(centre, r, r);
    }
}

void WeatherSceneRenderer::rainStreaks(QPainter& painter, int count, double w, double hgt,
                                       double t) const {
    const double lengthFactor = drizzle ? 0.45 : 1;
    const double speedFactor = drizzle ? 0.6 : 1;
    QPainterPath paths[3];
    for (int i = 0; i < count; ++i) {
        const double speed = (520 + 380 * h(i, 11)) * speedFactor;
        const double length = (12 + 16 * h(i, 12)) * lengthFactor;
        // The extra length lets a streak start wholly above the top edge and wrap only once its
        // upper end has reached the bottom, so it does not pop in or out.
        const double span = hgt + length;
        // For a height of 380 and hashes of 0.5 without drizzle, speed is 710, length 20 and span
        // 400. At t = 1 the sum is 200 + 710 = 910, which wraps to 110, and the streak starts at y
        // = 90.
        const double y = std::fmod(h(i, 13) * span + speed * t, span) - length;
        // Spreads the streaks 30 beyond both sides, so the edges are as dense as the middle.
        const double x = h(i, 14) * (w + 60) - 30;
        // Streaks are dealt out in turn to three paths, one per opacity, so 90 streaks need three
        // draw calls instead of 90.
        paths[i % 3].moveTo(x, y);
        paths[i % 3].lineTo(x, y + length);
    }
    const double opacities[3] = {0.22, 0.36, 0.50};
    painter.setBrush(Qt::NoBrush);
    for (int p = 0; p < 3; ++p) {
        painter.setPen(strokePen(withAlpha(GlowTheme::Palette::rain().body, opacities[p]), 1.3,
                                 Qt::RoundCap, Qt::MiterJoin));
        painter.drawPath(paths[p]);
    }
}

void WeatherSceneRenderer::snow(QPainter& painter, double w, double hgt, double t) {
    QPainterPath halos, flakes;
    for (int i = 0; i < 80; ++i) {
        const double fall = 22 + 46 * h(i, 21);
        // Wraps 5 beyond the top and bottom edges. With hashes up to 1 a flake's radius is at most
        // 4, so its solid part is out of sight when it jumps back to the top.
        const double y = std::fmod(h(i, 23) * (hgt + 10) + fall * t, hgt + 10) - 5;
        // Sways up to 14 to either side; adding the index shifts the phase, so neighbouring flakes
        // do not swing in step.
        const double x = h(i, 24) * w + 14 * std::sin((h(i, 25) + 0.5) * t + i);
        const double r = 1.4 + 2.6 * h(i, 22);
        halos.addEllipse(QPointF(x, y), 2 * r, 2 * r);
        flakes.addEllipse(QPointF(x, y), r, r);
    }
    // Under the default odd-even rule, overlapping circles in one path would cut holes in each
    // other.
    halos.setFillRule(Qt::WindingFill);
    flakes.setFillRule(Qt::WindingFill);
    painter.fillPath(halos, withAlpha(GlowTheme::Palette::pale().body, 0.18));
    painter.fillPath(flakes, withAlpha(GlowTheme::Palette::pale().core, 0.8));
}

void WeatherSceneRenderer::fogBands(QPainter& painter, double w, double hgt, double t) {
    const GlowTheme::Palette& pale = GlowTheme::Palette::pale();
    painter.setPen(Qt::NoPen);
    for (int d = 0; d < 7; ++d) {
        const double thickness = 40 + 50 * h(d, 42);
        const double speed = 9 * h(d, 44);
        const double length = (0.8 + 0.8 * h(d, 41)) * w;
        // Runs over the width plus one band length, so a band enters and leaves fully outside the
        // view. With w = 300 and a length of 360, its centre travels from -180 to 480.
        const double x0 = std::fmod(h(d, 43) * (length + w) + (speed + 5) * t, length + w);
        painter.save();
        painter.translate(x0 - length / 2, (0.1 + 0.1 * d) * hgt);
        // Squashes the circle drawn below, gradient included, into an ellipse: a length of 360 and
        // a thickness of 65 scale y by about 0.18.
        painter.scale(1, thickness / length);
        QRadialGradient gradient(QPointF(0, 0), length / 2);
        gradient.setColorAt(0, withAlpha(pale.body, 0.18));
        gradient.setColorAt(0.5, withAlpha(pale.deep, 0.10));
        gradient.setColorAt(1, Qt::transparent);
        painter.setBrush(gradient);
        painter.drawEllipse(QPointF(0, 0), length / 2, length / 2);
        painter.restore();
    }
}

void WeatherSceneRenderer::windLines(QPainter& painter, double w, double hgt, double t) {
    painter.setBrush(Qt::NoBrush);
    for (int b = 0; b < 14; ++b) {
        const double length = 90 + 140 * h(b, 51);
        const double speed = 160 + 220 * h(b, 52);
        // Starts a full length left of the view and wraps when the line's left end reaches the
        // right edge.
        const double x = std::fmod(h(b, 53) * (w + length) + speed * t, w + length) - length;
        const double y = (0.08 + 0.6 * h(b, 54)) * hgt;
        QPainterPath path(QPointF(x, y));
        path.cubicTo(x + 0.35 * length, y + 10, x + 0.7 * length, y - 14, x + length, y - 8);
        // The gradient is laid along this line's own span, so both tips fade out wherever the line
        // has moved to.
        QLinearGradient gradient(x, y, x + length, y);
        gradient.setColorAt(0, Qt::transparent);
        gradient.setColorAt(0.5, withAlpha(GlowTheme::Palette::pale().body, 0.45));
        gradient.setColorAt(1, Qt::transparent);
        painter.setPen(strokePen(gradient, 1.6, Qt::RoundCap, Qt::MiterJoin));
        painter.drawPath(path);
    }
}

std::optional<WeatherSceneRenderer::Strike> WeatherSceneRenderer::strikeWindow(double t,
                                                                               double length) {
    // Time is cut into cycles of 11 seconds with at most one strike each. The hash of the cycle
    // sets the start, so all frames of a cycle agree on it.
    const auto cycle = qint64(t / 11);
    // With a hash of 0.2 the strike starts 2 seconds into the cycle: t = 24.5 is cycle 2 at 2.5
    // seconds, so the age is 0.5. At t = 25 the age is 1, past the default length of 0.9, and
    // there is no strike.
    const double age = std::fmod(t, 11) - (1 + 5 * h(cycle, 30));
    if (age < 0 || age >= length) return {};
    return Strike{cycle, age};
}

double WeatherSceneRenderer::flash(const Strike& strike) {
    const double a = strike.age;
    // Two flickers, peaking at 0.03 and, at three quarters of the brightness, at 0.25 seconds;
    // between 0.16 and 0.22 it is dark.
    double f = pulse(a, 0.03, 0.16) + 0.75 * pulse(a - 0.22, 0.03, 0.12);
    // Some cycles get a third, slower flicker from 0.42 to 0.72 seconds. After that the flash is 0
    // although strikeWindow() still reports the strike.
    if (h(strike.cycle, 39) > 0.5) f += 0.5 * pulse(a - 0.42, 0.03, 0.30);
    return std::min(f, 1.0);
}

void WeatherSceneRenderer::lightning(QPainter& painter, double w, double hgt, double t) {
    const auto strike = strikeWindow(t);
    if (!strike) return;
    const double alpha = flash(*strike);
    // Skips building the bolt in the dark gaps between flickers.
    if (alpha <= 0.01) return;
    const QColor glow = rgb(0.72, 0.82, 1.0);
    const qint64 c = strike->cycle;

    QLinearGradient sky(0, 0, 0, hgt);
    sky.setColorAt(0, withAlpha(glow, 0.45 * alpha));
    sky.setColorAt(1, withAlpha(glow, 0.12 * alpha));
    painter.fillRect(QRectF(0, 0, w, hgt), sky);

    // The average drop of one of the 22 segments: with hashes of 0.5 each falls exactly one step,
    // and the bolt ends at 72% of the height.
    const double step = 0.72 * hgt / 22;
    const double jitter = 0.06 * w;
    QPointF point(w * (0.2 + 0.6 * h(c, 31)), 0);
    QPainterPath bolt(point);
    QPainterPath branches;
    for (int i = 0; i < 22; ++i) {
        // Seeded by cycle and segment only, so the bolt keeps its shape while its brightness
        // flickers. The factor 31 exceeds the 22 segments, so consecutive cycles do not share
        // seeds.
        const qint64 s = 31 * c + i;
        point += QPointF((2 * h(s, 32) - 1) * jitter, (0.6 + 0.8 * h(s, 33)) * step);
        bolt.lineTo(point);
        // No branch leaves the first two points, and later ones fork only on a hash above 0.72.
        if (i < 2 || h(s, 34) <= 0.72) continue;
        // The side is chosen once per branch, so all six of its segments lean the same way.
        const double side = h(s, 35) > 0.5 ? jitter : -jitter;
        QPointF branch = point;
        branches.moveTo(branch);
        for (int j = 0; j < 6; ++j) {
            // Seven seeds are set aside per segment and six are used, so branches of one strike do
            // not repeat each other.
            const qint64 e = 97 * c + 7 * i + j;
            branch += QPointF((0.4 + 1.1 * h(e, 36)) * side, (0.5 + 0.6 * h(e, 37)) * step);
            branches.lineTo(branch);
        }
    }

    painter.setBrush(Qt::NoBrush);
    auto stroke = [&](const QPainterPath& path, const QColor& color, double width) {
        painter.setPen(strokePen(color, width, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    };
    // The glow: wide soft strokes stand in for a blurred layer.
    for (const double spread : {2.0, 1.5, 1.0}) {
        // The widest stroke is the faintest: spread 2 gives width 24 at a quarter of the 0.9
        // alpha, spread 1 gives width 12 at half. Painted over each other, they brighten towards
        // the middle.
        stroke(bolt, withAlpha(glow, 0.9 * alpha / (2 * spread)), 12 * spread);
        stroke(branches, withAlpha(glow, 0.6 * alpha / (2 * spread)), 7 * spread);
    }
    stroke(branches, withAlpha(Qt::white, 0.75 * alpha), 1.3);
    // Drawn last, so the main bolt covers the points where the branches start.
    stroke(bolt, withAlpha(Qt::white, alpha), 2.6);
}

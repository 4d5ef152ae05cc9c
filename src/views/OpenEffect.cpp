/*
 * Computes how the content looks at any point of an opening. Most styles have a start look and a
 * resting look, which lookAt() blends by progress; gummy derives its look from progress directly,
 * and duo keeps a neutral look while DuoFold gives its measures. ContentLook::transform() then
 * turns the geometric part of a look into one matrix. The splash droplets stand apart and depend
 * on the elapsed seconds instead.
 */
#include "views/OpenEffect.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numbers>

ContentLook OpenEffect::look() const {
    ContentLook look;
    switch (style.style()) {
        case OpenAnimation::Zoom:
            if (active) {
                look.scaleX = look.scaleY = 0.35;
                look.brightness = 0.3;
                look.opacity = 0;
            }
            break;
        case OpenAnimation::Mist:
            if (active) {
                look.blur = 26;
                look.scaleX = look.scaleY = 1.07;
                look.offset = {0, -10};
                look.opacity = 0;
            }
            break;
        case OpenAnimation::Flip:
            if (active) {
                look.rotationX = -88;
                look.perspective = 0.55;
                look.brightness = -0.45;
            }
            break;
        case OpenAnimation::Curtain:
            if (active) {
                look.offset = {0, -320};
                look.brightness = -0.2;
            }
            break;
        case OpenAnimation::Wave:
            if (active) {
                look.scaleX = 0.12;
                look.scaleY = 0.55;
                look.opacity = 0;
            }
            break;
        case OpenAnimation::Gummy:
            look = GummyWobble{active ? 0.0 : 1.0}.look();
            break;
        default:  // the outline carries the motion; duo folds through DuoFold
            break;
    }
    return look;
}

ContentLook OpenEffect::lookAt(double progress) const {
    switch (style.style()) {
        case OpenAnimation::Gummy:
            return GummyWobble{progress}.look();
        case OpenAnimation::Duo:
            return {};  // DuoFold masks instead
        default:
            return ContentLook::between(OpenEffect{style, true}.look(),
                                        OpenEffect{style, false}.look(), progress);
    }
}

ContentLook ContentLook::between(const ContentLook& a, const ContentLook& b, double t) {
    // t is not limited, so an overshoot runs past b: mist at 1.1 scales to 1.07 - 0.07 · 1.1 =
    // 0.993.
    auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    ContentLook look;
    // An overshoot would make the radius negative: mist at 1.1 gives 26 - 28.6 = -2.6, held at 0.
    look.blur = std::max(0.0, lerp(a.blur, b.blur));
    look.scaleX = lerp(a.scaleX, b.scaleX);
    look.scaleY = lerp(a.scaleY, b.scaleY);
    look.offset = QPointF(lerp(a.offset.x(), b.offset.x()), lerp(a.offset.y(), b.offset.y()));
    look.rotationX = lerp(a.rotationX, b.rotationX);
    // Keeps the stronger perspective until the end, so that during a flip the depth stays constant
    // while the angle changes.
    look.perspective = t < 1 ? std::max(a.perspective, b.perspective) : b.perspective;
    look.shear = lerp(a.shear, b.shear);
    look.brightness = lerp(a.brightness, b.brightness);
    look.opacity = std::clamp(lerp(a.opacity, b.opacity), 0.0, 1.0);
    return look;
}

QTransform ContentLook::transform(const QSizeF& size) const {
    const double cx = size.width() / 2;
    const QTransform toTopCentre = QTransform::fromTranslate(-cx, 0),
                     back = QTransform::fromTranslate(cx, 0);
    // Qt applies the leftmost factor first: the top centre moves to the origin, the content scales
    // there, then moves back.
    const QTransform scale = toTopCentre * QTransform::fromScale(scaleX, scaleY) * back;
    const QTransform shearing(1, 0, shear, 1, 0, 0);
    // Tilting about the x axis: the far side shrinks with the distance of the
    // eye, which the perspective sets as a share of the content's size.
    const double theta = qDegreesToRadians(rotationX);
    // The floor of 0.01 prevents a division by zero for looks without perspective.
    const double eye = std::max(size.width(), size.height()) / std::max(perspective, 0.01);
    // The third column gives w = 1 - y · sin(theta) / eye, by which x and y are divided. At -88
    // degrees the sine is negative, so w grows with y and the lower part shrinks most.
    const QTransform tilt(1, 0, 0, 0, std::cos(theta), -std::sin(theta) / eye, 0, 0, 1);
    return scale * shearing * (toTopCentre * tilt * back) *
           QTransform::fromTranslate(offset.x(), offset.y());
}

ContentLook GummyWobble::look() const {
    const double p = progress;
    // Progress 0 gives a height of 0.08, 1 gives 1, and an overshoot to 1.1 gives 1.092.
    const double base = std::max(0.08, 1 + 0.92 * (p - 1));
    ContentLook look;
    // The width moves against the height within limits: 0.08 would give about 4, cut to 1.45,
    // while 1.092 gives about 0.95.
    look.scaleX = std::max(0.75, std::min(1.45, 1 / std::pow(base, 0.55)));
    look.scaleY = base;
    look.shear = 0.06 * (p - 1);
    // Fully opaque from progress 0.6 on.
    look.opacity = std::min(1.0, p + 0.4);
    return look;
}

double DuoFold::folded() const {
    return std::clamp(1 - progress, 0.0, 1.0);
}

double DuoFold::bandHeight(double contentHeight) const {
    // The angle runs from 1.45 radians, just short of a right angle, to 0, so the band opens from
    // about 12 % of the half height to all of it.
    const double q = std::clamp(std::cos(1.45 * (1 - progress)), 0.0, 1.0);
    return q * contentHeight / 2;
}

double DuoFold::bandEndOpacity() const {
    return 1 - 0.95 * folded();
}
double DuoFold::creaseOpacity() const {
    return 0.55 * folded();
}

QList<SplashDroplets::Droplet> SplashDroplets::droplets(double w, double h, double t) {
    QList<Droplet> out;
    if (t >= kLifetime) return out;
    const double cx = w / 2, cy = h - 4;
    const double fall = 490 * t * t;
    const double k = 1 - t / kLifetime;
    const double alpha = 0.55 * k;
    const double r = std::max(0.6, 2.6 * k);
    for (int i = 0; i <= 8; ++i) {
        // The angles run from -0.12π to -0.88π; y grows downwards, so negative ones send the
        // droplets up first.
        const double a = -std::numbers::pi * (0.12 + 0.76 * i / 8.0);
        // The speed varies with the index, within 105 to 195, so the fan looks uneven yet repeats
        // exactly.
        const double v = 150 + 45 * std::sin(2.3 * i);
        out << Droplet{QRectF(cx + std::cos(a) * v * t - r, cy + std::sin(a) * v * t + fall - r,
                              2 * r, 2.4 * r),
                       alpha};
    }
    return out;
}

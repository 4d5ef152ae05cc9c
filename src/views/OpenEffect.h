#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include "core/OpenAnimation.h"

// How the panel's content looks at the start of an opening (or at rest):
// applied in the order of the fields, scales and rotation about the top centre.
struct ContentLook {
    double blur = 0;  // radius in points
    double scaleX = 1, scaleY = 1;
    QPointF offset;
    double rotationX = 0;  // degrees about the x axis, perspective below
    double perspective = 0;
    double shear = 0;       // x' = x + shear · y, in the content's own coordinates
    double brightness = 0;  // added to every colour component
    double opacity = 1;
    bool operator==(const ContentLook&) const = default;

    // The look a share t of the way from a to b; beyond 1 while a spring
    // overshoots.
    static ContentLook between(const ContentLook& a, const ContentLook& b, double t);
    // Scale, shear, rotation in perspective and offset, in that order, as one
    // transform of content of `size`; scale and rotation about the top centre.
    QTransform transform(const QSizeF& size) const;
};

// The effect laid on the content for a style: its start look while `active`,
// the resting look otherwise. Duo and gummy take a progress (0 start, 1 rest).
struct OpenEffect {
    OpenAnimation style;
    bool active = false;

    ContentLook look() const;
    // The look `progress` of the way from the start look (0) to rest (1).
    ContentLook lookAt(double progress) const;
};

// Squash-and-shear of the gummy style; the spring's overshoot above 1
// stretches the content the other way before it settles.
struct GummyWobble {
    double progress = 1;
    ContentLook look() const;
};

// The fold of the duo style for content of height H: the upper half always
// shows, the lower half only in a band below the middle that fades towards
// its lower edge while folded, under a crease shadow across the middle.
struct DuoFold {
    double progress = 1;

    double folded() const;  // f, 1 at the start, 0 at rest
    double bandHeight(double contentHeight) const;
    double bandEndOpacity() const;  // mask opacity at the band's lower edge
    double creaseOpacity() const;   // black at the middle of the crease
};

// The splash that follows a drop opening: nine droplets fanning out from the
// bottom centre, falling back, shrinking and fading within 0.75 s.
namespace SplashDroplets {
constexpr double kHeight = 90;
constexpr double kLifetime = 0.75;
struct Droplet {
    QRectF ellipse;
    double opacity;  // white
};
QList<Droplet> droplets(double w, double h, double t);
}  // namespace SplashDroplets

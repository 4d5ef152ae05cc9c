/*
 * Builds the notch's closed path inside a rectangle, either a rounded island or a bar with flared
 * upper corners, clamping the radii first so that the curves keep to the room a small rectangle
 * has.
 */
#include "notch/NotchShape.h"

#include <algorithm>

double NotchShape::flareWidth(const QRectF& rect, double topRadius) {
    return std::max(0.0, std::min({rect.height() / 2, topRadius, rect.width() / 4}));
}

// `flare` must be the clamped result of flareWidth, since the corner gets only what it leaves: at
// 200 by 32 with a flare of 10, a requested 30 becomes min(90, 22, 30) = 22.
double NotchShape::lowerRadius(const QRectF& rect, double flare, double bottomRadius) {
    return std::max(0.0, std::min({rect.width() / 2 - flare, rect.height() - flare, bottomRadius}));
}

QPainterPath NotchShape::path(bool island, const QRectF& rect, double topRadius,
                              double bottomRadius) {
    QPainterPath p;
    if (island) {
        // The island ignores `topRadius`; a large `bottomRadius` stops at half the shorter side.
        const double r =
            std::max(0.0, std::min({rect.height() / 2, bottomRadius, rect.width() / 2}));
        p.addRoundedRect(rect, r, r);
        return p;
    }
    const double t = flareWidth(rect, topRadius);
    const double b = lowerRadius(rect, t, bottomRadius);
    const double minX = rect.left(), maxX = rect.right(), minY = rect.top(), maxY = rect.bottom();

    // Each flare leaves the top edge horizontally and meets its side vertically;
    // the lower corners' control points sit 0.22 b from the corner they round.
    p.moveTo(minX, minY);
    p.cubicTo(minX + 0.62 * t, minY, minX + t, minY + 0.4 * t, minX + t, minY + 1.15 * t);
    p.lineTo(minX + t, maxY - b);
    p.cubicTo(minX + t, maxY - 0.22 * b, minX + t + 0.22 * b, maxY, minX + t + b, maxY);
    p.lineTo(maxX - t - b, maxY);
    p.cubicTo(maxX - t - 0.22 * b, maxY, maxX - t, maxY - 0.22 * b, maxX - t, maxY - b);
    p.lineTo(maxX - t, minY + 1.15 * t);
    p.cubicTo(maxX - t, minY + 0.4 * t, maxX - 0.62 * t, minY, maxX, minY);
    p.closeSubpath();
    return p;
}

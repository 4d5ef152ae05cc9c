#pragma once

#include <QPainterPath>
#include <QRectF>

// The outline of the notch: upper corners that flare out into the top edge of
// the screen and squarish lower corners, or a fully rounded island. View
// coordinates, y down: the rectangle's top edge lies against the screen edge.
struct NotchShape {
    double topRadius = 0;
    double bottomRadius = 0;
    bool island = false;

    QPainterPath path(const QRectF& rect) const {
        return path(island, rect, topRadius, bottomRadius);
    }

    // Also used with radii of its own by outlines that contain the notch.
    static QPainterPath path(bool island, const QRectF& rect, double topRadius,
                             double bottomRadius);

    // Clamped radii the notch outline actually uses for a rectangle.
    static double flareWidth(const QRectF& rect, double topRadius);
    static double lowerRadius(const QRectF& rect, double flare, double bottomRadius);
};

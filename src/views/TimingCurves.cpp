/*
 * Builds the ease curves as single cubic Bézier segments that differ only in their control points.
 */
#include "views/TimingCurves.h"

#include <QPointF>

namespace {

QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The spline starts at (0, 0) implicitly; an easing must end at (1, 1).
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

}  // namespace

QEasingCurve TimingCurves::easeIn() {
    return bezier({0.42, 0}, {1, 1});
}
QEasingCurve TimingCurves::easeOut() {
    return bezier({0, 0}, {0.58, 1});
}
QEasingCurve TimingCurves::easeInEaseOut() {
    return bezier({0.42, 0}, {0.58, 1});
}

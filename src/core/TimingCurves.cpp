/*
 * Builds each curve as one cubic segment that ends at (1, 1), so callers give only the two inner
 * control points.
 */
#include "core/TimingCurves.h"

#include <QPointF>

QEasingCurve TimingCurves::bezier(double x1, double y1, double x2, double y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

QEasingCurve TimingCurves::easeIn() {
    return bezier(0.42, 0, 1, 1);
}
QEasingCurve TimingCurves::easeOut() {
    return bezier(0, 0, 0.58, 1);
}
QEasingCurve TimingCurves::easeInEaseOut() {
    return bezier(0.42, 0, 0.58, 1);
}

#pragma once

#include <QEasingCurve>

// The standard ease curves of the views' animations, and timing curves given
// by their two control points.
namespace TimingCurves {
QEasingCurve easeIn();
QEasingCurve easeOut();
QEasingCurve easeInEaseOut();
QEasingCurve bezier(double x1, double y1, double x2, double y2);
}  // namespace TimingCurves

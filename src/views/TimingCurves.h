#pragma once

#include <QEasingCurve>

// The standard ease curves of the views' animations.
namespace TimingCurves {
QEasingCurve easeIn();
QEasingCurve easeOut();
QEasingCurve easeInEaseOut();
}  // namespace TimingCurves

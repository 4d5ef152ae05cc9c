/*
 * Passes the views' requests on to SpringCurve and TimingCurves.
 */
#include "core/Curves.h"

#include "core/SpringCurve.h"
#include "core/TimingCurves.h"

QEasingCurve Curves::spring(double response, double dampingFraction) {
    return SpringCurve::fromResponse(response, dampingFraction).easingCurve();
}

// Curve and duration come from separate calls, so give both the same response and damping
// fraction, or the spring is played over another spring's settling time.
int Curves::springDuration(double response, double dampingFraction) {
    return SpringCurve::fromResponse(response, dampingFraction).durationMs();
}

QEasingCurve Curves::timing(double x1, double y1, double x2, double y2) {
    return TimingCurves::bezier(x1, y1, x2, y2);
}

QEasingCurve Curves::easeOut() {
    return TimingCurves::easeOut();
}

QEasingCurve Curves::easeIn() {
    return TimingCurves::easeIn();
}

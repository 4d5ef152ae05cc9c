/*
 * Tells smooth scrolls from whole wheel steps, converts their travel to points and finds gesture
 * starts by timestamp.
 */
#include "views/ScrollPhases.h"

#include <QWheelEvent>

namespace {

constexpr int kWheelStep = QWheelEvent::DefaultDeltasPerStep;

}  // namespace

bool ScrollPhases::smooth(const QWheelEvent& event) {
    if (!event.pixelDelta().isNull()) return true;
    const QPoint angle = event.angleDelta();
    return angle.x() % kWheelStep != 0 || angle.y() % kWheelStep != 0;
}

QPointF ScrollPhases::points(const QWheelEvent& event) {
    if (!event.pixelDelta().isNull()) return event.pixelDelta();
    return QPointF(event.angleDelta()) / kAnglePerPoint;
}

bool ScrollPhases::begins(quint64 timestampMs) {
    // An earlier timestamp is caught before the unsigned subtraction could wrap. After 1000, an
    // event at 1150 continues; 1301 then begins anew.
    const bool begins = !m_last || timestampMs < *m_last || timestampMs - *m_last > kGapMs;
    m_last = timestampMs;
    return begins;
}

/*
 * Turns a view width and the platform's uptime into bar widths and height scales. A new size
 * restarts the loops and refreshes the scales at once; a timer, kept only while pulsing at a width
 * above 0, then has them recomputed. Scales follow from elapsed time alone, so a late tick never
 * shifts the loops.
 */
#include "views/IdleBarsLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

constexpr double kStepsPerSecond = 24;

}  // namespace

bool IdleBarsLayout::layout(QSizeF size) {
    if (size == m_builtSize || size.width() <= 0) return false;
    m_builtSize = size;
    m_start = Platform::get<Clock>().uptime();
    pulse();
    updateTimer();
    emit laidOut();
    return true;
}

void IdleBarsLayout::setPulsing(bool pulsing) {
    if (m_pulsing == pulsing) return;
    m_pulsing = pulsing;
    // The loops' start time is left alone here, so the bars resume where their loops would have
    // got to by now.
    if (pulsing) pulse();
    updateTimer();
    emit pulsingChanged();
}

void IdleBarsLayout::updateTimer() {
    const bool wanted = m_pulsing && m_builtSize.width() > 0;
    // A new size while pulsing keeps the running timer. A default QSizeF is −1 wide, so pulsing
    // set before the first layout starts the timer only once layout() has a width.
    if (wanted == (m_timer != nullptr)) return;
    delete m_timer;
    m_timer = wanted
                  ? Platform::get<Clock>().every(1 / kStepsPerSecond, 0, this, [this] { pulse(); })
                  : nullptr;
}

void IdleBarsLayout::pulse() {
    const double elapsed = Platform::get<Clock>().uptime() - m_start;
    for (int bar = 0; bar < barCount(); ++bar)
        m_scales[bar] = scaleAt(bar, elapsed / duration(bar));
    emit scalesChanged();
}

double IdleBarsLayout::barWidth() const {
    return std::max((m_builtSize.width() - 6) * 0.25, 0.0);
}

const QList<double>& IdleBarsLayout::keyframes(int bar) {
    static const QList<double> values[4] = {
        {0.35, 0.9, 0.5, 1.0, 0.45, 0.8, 0.35},
        {0.8, 0.4, 1.0, 0.55, 0.9, 0.3, 0.8},
        {0.5, 1.0, 0.35, 0.75, 0.55, 0.95, 0.5},
        {0.9, 0.45, 0.7, 0.3, 1.0, 0.6, 0.9},
    };
    return values[std::clamp(bar, 0, 3)];
}

double IdleBarsLayout::duration(int bar) {
    return 1.6 + 0.23 * std::clamp(bar, 0, 3);
}

double IdleBarsLayout::scaleAt(int bar, double phase) {
    // A closed Catmull-Rom curve: each loop ends on its first value, so the
    // neighbours of the ends wrap around and the loop has no kink.
    const QList<double>& v = keyframes(bar);
    const int segments = int(v.size()) - 1;
    const double position = (phase - std::floor(phase)) * segments;
    // Rounding can turn a tiny negative phase into exactly 1, hence position 6; the cap makes that
    // the end of segment 5.
    const int i = std::min(int(position), segments - 1);
    const double t = position - i;
    const auto at = [&](int k) { return v[((k % segments) + segments) % segments]; };
    // Bar 0 at phase 0.25 has position 1.5, so i = 1 and t = 0.5; the points 0.35, 0.9, 0.5 and
    // 1.0 give about 0.703.
    const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                  (3 * p1 - p0 - 3 * p2 + p3) * t * t * t);
}

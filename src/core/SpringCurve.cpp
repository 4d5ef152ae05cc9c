/*
 * Evaluates a damped spring in closed form and offers it to Qt as an easing curve. Each distinct
 * spring takes a slot in a shared table, whose plain function maps progress to seconds and asks
 * the spring for its value. Playback runs at the spring's true speed only if the animation lasts
 * durationMs().
 */
#include "core/SpringCurve.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "core/ViewsLog.h"

namespace {

constexpr double kSettled = 0.001;
constexpr double kLongest = 10.0;  // seconds; no spring of the views rings longer

struct SpringSlot {
    std::optional<SpringCurve> spring;
    double duration = 0;
};
constexpr int slotCount = 32;
std::array<SpringSlot, slotCount> springSlots;

// The slot is filled before its function is handed out, so the spring is there. The end is pinned
// to 1 because the settled value may still be off by almost 0.001.
template <int N>
qreal slotEasing(qreal progress) {
    const SpringSlot& slot = springSlots[N];
    return progress >= 1 ? 1.0 : slot.spring->value(progress * slot.duration);
}

template <int... N>
constexpr std::array<QEasingCurve::EasingFunction, sizeof...(N)> makeEasings(
    std::integer_sequence<int, N...>) {
    return {&slotEasing<N>...};
}
constexpr auto slotEasings = makeEasings(std::make_integer_sequence<int, slotCount>());

}  // namespace

SpringCurve::SpringCurve(double mass, double stiffness, double damping)
    : m_mass(mass), m_stiffness(stiffness), m_damping(damping) {}

// A response of 0.5 with fraction 0.8 gives omega 12.57, stiffness 157.9 and damping 20.1, from
// which value() gets zeta 0.8 back. `response` must not be zero.
SpringCurve SpringCurve::fromResponse(double response, double dampingFraction) {
    const double omega = 2 * std::numbers::pi / response;
    return SpringCurve(1, omega * omega, 2 * dampingFraction * omega);
}

// x is the remaining distance (1 at rest at the start); value = 1 - x.
double SpringCurve::value(double t) const {
    const double w0 = std::sqrt(m_stiffness / m_mass);
    const double zeta = m_damping / (2 * std::sqrt(m_stiffness * m_mass));
    double x;
    // Critical damping needs its own formula: wd, or r2 - r1 in the last branch, would be zero
    // there and divide by zero.
    if (zeta < 1) {
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        x = std::exp(-zeta * w0 * t) * (std::cos(wd * t) + zeta * w0 / wd * std::sin(wd * t));
    } else if (zeta == 1) {
        x = std::exp(-w0 * t) * (1 + w0 * t);
    } else {
        const double s = std::sqrt(zeta * zeta - 1);
        const double r1 = -w0 * (zeta - s), r2 = -w0 * (zeta + s);
        x = (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
    }
    return 1 - x;
}

// The derivative of value() in the same three cases; it is 0 at t = 0.
double SpringCurve::velocity(double t) const {
    const double w0 = std::sqrt(m_stiffness / m_mass);
    const double zeta = m_damping / (2 * std::sqrt(m_stiffness * m_mass));
    if (zeta < 1) {
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        return std::exp(-zeta * w0 * t) * w0 * w0 / wd * std::sin(wd * t);
    }
    if (zeta == 1) return w0 * w0 * t * std::exp(-w0 * t);
    const double s = std::sqrt(zeta * zeta - 1);
    const double r1 = -w0 * (zeta - s), r2 = -w0 * (zeta + s);
    return -r1 * r2 * (std::exp(r1 * t) - std::exp(r2 * t)) / (r2 - r1);
}

// Scans the whole range instead of stopping at the first close value, since an overshooting spring
// crosses its target and leaves the band again. One that never settles gets 10 seconds.
double SpringCurve::settlingDuration() const {
    const double step = 0.001;
    double last = 0;
    for (double t = 0; t <= kLongest; t += step)
        if (std::abs(1 - value(t)) >= kSettled) last = t;
    return std::min(kLongest, last + step);
}

QEasingCurve SpringCurve::easingCurve() const {
    // An easing curve takes a plain function, so each distinct spring gets one
    // of a fixed number of slots; the views use a handful of springs.
    for (int i = 0; i < slotCount; ++i) {
        SpringSlot& slot = springSlots[i];
        // Slots fill in order and are never freed, so an empty one means no later slot holds this
        // spring.
        if (!slot.spring) {
            slot.spring = *this;
            slot.duration = settlingDuration();
        } else if (!(slot.spring->m_mass == m_mass && slot.spring->m_stiffness == m_stiffness &&
                     slot.spring->m_damping == m_damping)) {
            continue;
        }
        QEasingCurve curve;
        curve.setCustomType(slotEasings[i]);
        return curve;
    }
    qCWarning(lcViews, "SpringCurve: more distinct springs than easing slots; easing out instead");
    return QEasingCurve(QEasingCurve::OutCubic);
}

int SpringCurve::durationMs() const {
    return int(std::lround(settlingDuration() * 1000));
}

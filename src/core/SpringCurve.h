#pragma once

#include <QEasingCurve>

// A damped harmonic oscillator that carries a value from its old to its new
// value, starting at rest. Views get it as an easing curve over its settling
// time, so springs (overshoot included) run in the scene graph's animations.
class SpringCurve {
public:
    SpringCurve(double mass, double stiffness, double damping);
    // The (response, damping fraction) form: the period of the undamped
    // oscillation and the share of critical damping; mass 1.
    static SpringCurve fromResponse(double response, double dampingFraction);

    double mass() const { return m_mass; }
    double stiffness() const { return m_stiffness; }
    double damping() const { return m_damping; }

    // Progress from 0 towards 1 after t seconds (above 1 while overshooting),
    // and its rate per second.
    double value(double t) const;
    double velocity(double t) const;
    // Seconds until the value stays within 0.001 of its target.
    double settlingDuration() const;

    // Progress over the settling time as an easing curve.
    QEasingCurve easingCurve() const;
    int durationMs() const;

private:
    double m_mass, m_stiffness, m_damping;
};

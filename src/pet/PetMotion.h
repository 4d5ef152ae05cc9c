#pragma once

#include <QEasingCurve>
#include <QObject>

// Sinks the pet out of the notch and drops it back in: `drop` 0 is in its
// place, 1 out of sight. Each change says how the views move to it.
class PetMotion : public QObject {
    Q_OBJECT
    Q_PROPERTY(double drop READ drop NOTIFY dropChanged)
public:
    enum class Transition { Instant, EaseIn, Spring };

    static PetMotion& shared();

    double drop() const { return m_drop; }
    // How the last change moves: its duration (0: at once) and curve.
    int durationMs() const { return m_durationMs; }
    QEasingCurve easing() const { return m_easing; }

    void setDrop(double drop, Transition transition);

signals:
    void dropChanged();

private:
    friend class ServiceRegistry;
    PetMotion() = default;

    double m_drop = 0;
    int m_durationMs = 0;
    QEasingCurve m_easing;
};

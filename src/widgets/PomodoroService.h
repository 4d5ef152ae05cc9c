#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "activities/Activity.h"

// The focus timer; while it runs the collapsed notch shows its phase as a
// live activity.
class PomodoroService : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(double remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    enum class Phase { Work, Rest };
    Q_ENUM(Phase)

    static PomodoroService& shared();

    Phase phase() const { return m_phase; }
    void setPhase(Phase phase);
    // Seconds left in the phase.
    double remaining() const { return m_remaining; }
    void setRemaining(double seconds);
    bool running() const { return m_running; }
    void setRunning(bool running);

    QString phaseTitle() const;
    // The remaining time rounded up to whole seconds, as minutes and seconds.
    QString remainingText() const;
    // The phase as a live activity while the timer runs.
    std::optional<Activity> activity() const;

signals:
    void phaseChanged();
    void remainingChanged();
    void runningChanged();

private:
    PomodoroService() = default;
    Phase m_phase = Phase::Work;
    double m_remaining = 25 * 60;
    bool m_running = false;
};

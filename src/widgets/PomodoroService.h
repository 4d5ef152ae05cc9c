#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "activities/Activity.h"

class PlatformTimer;

// The focus timer: work and rest phases counted down against their end
// time. While it runs the collapsed notch shows its phase as a live
// activity, and every phase change plays a sound and raises a notice.
class PomodoroService : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(double remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(int workMinutes READ workMinutes NOTIFY workMinutesChanged)
public:
    enum class Phase { Work, Rest };
    Q_ENUM(Phase)

    static constexpr double kRestSeconds = 300;

    static PomodoroService& shared();

    Phase phase() const { return m_phase; }
    // Seconds left in the phase; fractional while running.
    double remaining() const { return m_remaining; }
    bool running() const { return m_running; }

    // "pomodoro.work": 25 when absent or not a number, at least 5; a larger
    // stored value is taken as it is.
    int workMinutes() const;
    // Stores the length clamped to 5…90. A running countdown keeps its end
    // and only the next work phase takes the new length; a stopped timer
    // starts over in a fresh work phase.
    void setWorkMinutes(int minutes);
    // The full length of a phase in seconds.
    double length(Phase phase) const;

    void start();
    // Stops the ticker; the phase and the remaining time stay.
    void pause();
    // Stops and refills `phase` to its full length.
    void reset(PomodoroService::Phase phase);
    // One second of the ticker: recomputes the remaining time from the end
    // and, once it is out, changes to the other phase.
    void tick();

    QString phaseTitle() const;
    // The remaining time rounded up to whole seconds, as minutes and seconds;
    // the minutes do not wrap at the hour.
    QString remainingText() const { return remainingText(m_remaining); }
    static QString remainingText(double seconds);
    // The phase as a live activity while the timer runs, with a fresh id at
    // every call.
    std::optional<Activity> activity() const;

signals:
    void phaseChanged();
    void remainingChanged();
    void runningChanged();
    void workMinutesChanged();

private:
    friend class ServiceRegistry;
    PomodoroService();
    void setPhase(Phase phase);
    void setRemaining(double seconds);
    void setRunning(bool running);
    void announcePhaseEnd(Phase ended);

    Phase m_phase = Phase::Work;
    double m_remaining = 0;
    bool m_running = false;
    std::optional<QDateTime> m_endDate;
    QPointer<PlatformTimer> m_timer;
};

#pragma once

#include <QDateTime>
#include <QObject>
#include <optional>

class PlatformTimer;

// The stopwatch of a talk given over slides, shared by the speech-timer tool
// and the writers' ear bar. It keeps running whichever tool is shown; its
// time is worked out from when it started, so it beats (every half second)
// only while it runs and a view that shows it is watching.
class TalkTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY changed)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY changed)
public:
    static TalkTimer& shared();

    bool isRunning() const { return m_started.has_value(); }
    // The finished stretches and, while running, the current one up to now.
    double elapsed() const;
    // Seconds left of a talk of `minutes`; below 0 once it runs over.
    double remaining(qint64 minutes) const;

    Q_INVOKABLE void toggle();
    Q_INVOKABLE void reset();

    // A view showing the time holds a watch while it is shown.
    void watch();
    void unwatch();

signals:
    void changed();

private:
    friend class ServiceRegistry;
    TalkTimer();
    // The beat runs exactly while the stopwatch runs and someone watches.
    void updateBeat();

    std::optional<QDateTime> m_started;
    double m_accumulated = 0;
    int m_watchers = 0;
    PlatformTimer* m_timer = nullptr;
};

// "9:05", "−0:30": seconds rounded half away from zero, whole minutes
// uncapped, and the minus sign U+2212 when `negative`.
QString formatMinutesSeconds(bool negative, double seconds);

// How long the words take to say at 130 a minute: "65 słów ≈ 30 s",
// "200 słów ≈ 1.5 min".
QString speechEstimate(int words);

#pragma once

#include <QPointer>
#include <vector>

#include "platform/Clock.h"

// A clock that stands still until the test advances it. Timers fire in order
// of their due time while `advance` passes it.
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 16), QTime(9, 0)));

    QDateTime now() const override;
    double uptime() const override { return m_uptime; }
    PlatformTimer* makeTimer(QObject* parent) override;

    void advance(double seconds);
    void setNow(const QDateTime& now);  // moves wall time only
    int activeTimerCount() const;

private:
    friend class FakeTimer;
    QDateTime m_start;
    double m_uptime = 0;
    double m_wallOffset = 0;
    quint64 m_sequence = 0;
    std::vector<QPointer<class FakeTimer>> m_timers;
};

class FakeTimer : public PlatformTimer {
    Q_OBJECT
public:
    FakeTimer(FakeClock* clock, QObject* parent);
    void start(double interval, bool repeats, double tolerance) override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    double due() const { return m_due; }
    quint64 sequence() const { return m_sequence; }
    double tolerance() const { return m_tolerance; }
    void fire();

private:
    FakeClock* m_clock;
    bool m_active = false;
    bool m_repeats = false;
    double m_interval = 0;
    double m_tolerance = 0;
    double m_due = 0;
    quint64 m_sequence = 0;
};

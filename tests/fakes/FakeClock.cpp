/*
 * Uptime moves only in `advance`, and wall time is derived from the start, the uptime and an
 * offset. `advance` goes from one due time to the next, firing a single timer each round and then
 * searching again, since a slot may start, stop or delete timers.
 */
#include "fakes/FakeClock.h"

#include <algorithm>
#include <cmath>

FakeClock::FakeClock(QDateTime start) : m_start(std::move(start)) {}

QDateTime FakeClock::now() const {
    return m_start.addMSecs(static_cast<qint64>(std::llround((m_uptime + m_wallOffset) * 1000.0)));
}

void FakeClock::setNow(const QDateTime& now) {
    // Ten seconds after a 9:00:00 start, setting 9:01:00 gives an offset of 60 - 10 = 50, and
    // timers are unaffected.
    m_wallOffset = static_cast<double>(m_start.msecsTo(now)) / 1000.0 - m_uptime;
}

PlatformTimer* FakeClock::makeTimer(QObject* parent) {
    auto* timer = new FakeTimer(this, parent);
    m_timers.emplace_back(timer);
    return timer;
}

int FakeClock::activeTimerCount() const {
    return static_cast<int>(std::count_if(m_timers.begin(), m_timers.end(),
                                          [](const auto& t) { return t && t->isActive(); }));
}

void FakeClock::advance(double seconds) {
    const double target = m_uptime + seconds;
    for (;;) {
        // Deleted timers must go first, as the loop below dereferences every entry.
        std::erase_if(m_timers, [](const auto& t) { return t.isNull(); });
        FakeTimer* next = nullptr;
        for (const auto& t : m_timers) {
            // The slack lets a timer fire whose due time lies just past the target through
            // rounding.
            if (!t->isActive() || t->due() > target + 1e-9) continue;
            if (!next || t->due() < next->due() ||
                (t->due() == next->due() && t->sequence() < next->sequence()))
                next = t;
        }
        if (!next) break;
        // Never steps back for a timer already overdue.
        m_uptime = std::max(m_uptime, next->due());
        next->fire();
    }
    m_uptime = target;
}

FakeTimer::FakeTimer(FakeClock* clock, QObject* parent) : PlatformTimer(parent), m_clock(clock) {}

void FakeTimer::start(double interval, bool repeats, double tolerance) {
    m_active = true;
    m_repeats = repeats;
    m_interval = interval;
    m_tolerance = tolerance;
    m_due = m_clock->uptime() + interval;
    m_sequence = ++m_clock->m_sequence;
}

void FakeTimer::fire() {
    if (m_repeats) {
        // A zero interval would never let time pass.
        m_due += std::max(m_interval, 1e-3);
        // A new number puts it behind timers already waiting for the same due time.
        m_sequence = ++m_clock->m_sequence;
    } else {
        m_active = false;
    }
    emit fired();
}

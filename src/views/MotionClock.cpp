/*
 * Counts the users of one shared frame ticker and runs it only while there are some. Each
 * MotionClockHold adds at most one to that count.
 */
#include "views/MotionClock.h"

#include <QAbstractAnimation>

#include "platform/Clock.h"
#include "platform/Platform.h"

// An endless animation that only reports its frames.
class MotionClock::Ticker : public QAbstractAnimation {
public:
    explicit Ticker(MotionClock& clock) : m_clock(clock) {}
    // Qt takes −1 as an undefined duration: the animation runs until it is stopped.
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override { emit m_clock.frame(); }

private:
    MotionClock& m_clock;
};

MotionClock& MotionClock::shared() {
    // Never deleted, so holds destroyed during program exit can still release it.
    static auto* instance = new MotionClock;
    return *instance;
}

MotionClock::MotionClock() : m_ticker(std::make_unique<Ticker>(*this)) {}
// Defined here because unique_ptr needs the complete Ticker to delete it.
MotionClock::~MotionClock() = default;

void MotionClock::retain() {
    if (m_users++ == 0) m_ticker->start();
}

void MotionClock::release() {
    if (m_users > 0 && --m_users == 0) m_ticker->stop();
}

double MotionClock::now() {
    return Platform::get<Clock>().uptime();
}

bool MotionClockHold::set(bool held) {
    // Repeated calls with the same value must not count twice, or the ticker would never stop.
    if (held == m_held) return false;
    m_held = held;
    if (held)
        MotionClock::shared().retain();
    else
        MotionClock::shared().release();
    return true;
}

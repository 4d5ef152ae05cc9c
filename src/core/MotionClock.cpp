/*
 * Runs one shared timer while the clock has users: the first retain starts it and the last release
 * deletes it. MotionClockHold passes on changes only, so repeated calls to set with the same value
 * keep the user count balanced.
 */
#include "core/MotionClock.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kFrameInterval = 1.0 / 24;

}  // namespace

MotionClock& MotionClock::shared() {
    return ServiceRegistry::get<MotionClock>();
}

void MotionClock::retain() {
    if (m_users++ == 0)
        m_timer = Platform::get<Clock>().every(kFrameInterval, 0, this, [this] { emit frame(); });
}

void MotionClock::release() {
    if (m_users > 0 && --m_users == 0) {
        delete m_timer;
        m_timer = nullptr;
    }
}

double MotionClock::now() {
    return Platform::get<Clock>().uptime();
}

bool MotionClockHold::set(bool held) {
    if (held == m_held) return false;
    m_held = held;
    if (held)
        MotionClock::shared().retain();
    else
        MotionClock::shared().release();
    return true;
}

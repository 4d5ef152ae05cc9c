/*
 * Builds the default Clock on Qt. Wall time is local and can jump when the system's clock is set,
 * while uptime counts seconds from the construction of the SystemClock and does not go back.
 * Timers wrap a QTimer whose timeout is passed on as fired().
 */
#include "platform/linux/SystemClock.h"

#include <QTimer>
#include <cmath>

namespace {

class QtPlatformTimer : public PlatformTimer {
public:
    explicit QtPlatformTimer(QObject* parent) : PlatformTimer(parent) {
        connect(&m_timer, &QTimer::timeout, this, &PlatformTimer::fired);
    }
    void start(double interval, bool repeats, double tolerance) override {
        // A tolerance lets the system coalesce wake-ups, as a coarse timer does.
        m_timer.setTimerType(tolerance > 0 ? Qt::CoarseTimer : Qt::PreciseTimer);
        m_timer.setSingleShot(!repeats);
        // Seconds become whole milliseconds: 0.0166 gives 17, and a negative interval becomes 0,
        // due at once.
        m_timer.start(std::max(0, static_cast<int>(std::lround(interval * 1000.0))));
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

}  // namespace

std::unique_ptr<Clock> Clock::createDefault() {
    return std::make_unique<SystemClock>();
}

SystemClock::SystemClock() {
    m_steady.start();
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

double SystemClock::uptime() const {
    return static_cast<double>(m_steady.nsecsElapsed()) / 1e9;
}

PlatformTimer* SystemClock::makeTimer(QObject* parent) {
    return new QtPlatformTimer(parent);
}

#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

// A timer made by the platform clock. Intervals and tolerances are seconds.
class PlatformTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(double interval, bool repeats, double tolerance = 0.0) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void fired();
};

// Wall time, monotonic time and timers. Nothing else in the application reads
// the system clock or starts a timer, so tests can step time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    static std::unique_ptr<Clock> createDefault();

    virtual QDateTime now() const = 0;
    // Seconds on a monotonic clock; only differences mean anything.
    virtual double uptime() const = 0;
    virtual PlatformTimer* makeTimer(QObject* parent) = 0;

    // Calls `action` once after `seconds`, unless `context` is gone or the
    // returned timer is stopped or deleted first. The timer belongs to
    // `context` and deletes itself after firing.
    PlatformTimer* after(double seconds, QObject* context, std::function<void()> action);
    // Calls `action` every `seconds` while `context` lives and the returned
    // timer is running.
    PlatformTimer* every(double seconds, double tolerance, QObject* context,
                         std::function<void()> action);
};

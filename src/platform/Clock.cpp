/*
 * Builds one-shot and repeating timers on makeTimer(), connecting the action before the timer
 * starts.
 */
#include "platform/Clock.h"

PlatformTimer* Clock::after(double seconds, QObject* context, std::function<void()> action) {
    PlatformTimer* timer = makeTimer(context);
    QObject::connect(timer, &PlatformTimer::fired, timer, [timer, action = std::move(action)] {
        // Deletion is only queued here, so the timer and this lambda outlive the action they are
        // about to run.
        timer->deleteLater();
        action();
    });
    timer->start(seconds, false);
    return timer;
}

PlatformTimer* Clock::every(double seconds, double tolerance, QObject* context,
                            std::function<void()> action) {
    PlatformTimer* timer = makeTimer(context);
    QObject::connect(timer, &PlatformTimer::fired, timer, std::move(action));
    timer->start(seconds, true, tolerance);
    return timer;
}

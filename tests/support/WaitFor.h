#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

// Runs the event loop until `done` holds, for at most 15 s, calling
// `meanwhile` between rounds. The answer is what the loop saw, not a second
// look afterwards: a state that a later change undoes again (a pixel between
// two frames of a compositor) still counts as reached.
inline bool waitFor(const std::function<bool()>& done,
                    const std::function<void()>& meanwhile = {}) {
    const QDeadlineTimer deadline(15000);
    for (;;) {
        if (done()) return true;
        if (deadline.hasExpired()) return false;
        if (meanwhile) meanwhile();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

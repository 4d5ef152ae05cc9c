#pragma once

#include <QDateTime>
#include <QString>
#include <mutex>
#include <optional>

#include "core/AppLifecycle.h"

class Clock;

// Notices when the main thread has stopped answering: a thread of its own
// wakes every 2 s and queues a heartbeat on the main thread; when the last
// heartbeat that ran is more than 10 s old, it logs the hang to "hangs.log",
// starts a new instance and ends this one. A pause of more than 6 s between
// two wake-ups (sleep, a stopped process) is not a hang.
class HangWatchdog {
public:
    explicit HangWatchdog(const Clock& clock);

    // Starts the process-wide watchdog thread, once. `relaunchExecutable` is
    // what starts again after a hang: this program unless given. A process
    // the keep-alive agent runs leaves the new start to the agent.
    static void start(const QString& relaunchExecutable = {});

    // Main thread: the main thread is alive now.
    void beat();
    // One wake-up of the watchdog thread: the heartbeat's age in seconds when
    // it tells of a hang.
    std::optional<double> wake();

    // "<UTC date> +0000 główny wątek nie odpowiadał <whole seconds> s – ponowne uruchomienie\n"
    static QString hangLine(const QDateTime& now, double age);
    // Appends the line to "hangs.log", creating folder and file as needed.
    static void logHang(const QDateTime& now, double age);
    // Ends the process after a hang. On its own it starts `executable` again
    // through /bin/sh a second from now: status 0 when that started, 1 when
    // not. Run by the keep-alive agent, it ends with status 1 for the agent
    // to start it again (a process it started would be ended with this one).
    [[noreturn]] static void relaunchAndExit(const QString& executable, RelaunchRoute route);

private:
    double heartbeatLocked(double now);

    const Clock& m_clock;
    std::mutex m_lock;
    std::optional<double> m_heartbeat;  // set when first touched
    double m_lastTick;
};

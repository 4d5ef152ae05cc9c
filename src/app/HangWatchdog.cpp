#include "app/HangWatchdog.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include "core/AppLifecycle.h"
#include "platform/Clock.h"
#include "platform/FileLogger.h"
#include "platform/LoginServices.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

namespace {

constexpr int kWakeIntervalMs = 2000;
constexpr double kHangAge = 10.0;
constexpr double kSuspensionGap = 6.0;

HangWatchdog* watchdog = nullptr;
QThread* watchdogThread = nullptr;
QSemaphore stopWatchdog;

// Runs as the application object goes: the thread is joined before the
// statics it reads (its clock) are destroyed on the way out.
void joinWatchdog() {
    stopWatchdog.release();
    watchdogThread->wait();
}

}  // namespace

HangWatchdog::HangWatchdog(const Clock& clock) : m_clock(clock), m_lastTick(clock.uptime()) {}

void HangWatchdog::start(const QString& relaunchExecutable) {
    if (watchdog) return;
    // The system's own clock, also under a test's fake one: a watchdog that
    // took stepped time for a hang would end the process that steps it.
    static const std::unique_ptr<Clock> systemClock = Clock::createDefault();
    const Clock& clock = *systemClock;
    watchdog = new HangWatchdog(clock);
    Platform::get<Paths>();  // made here: the watchdog thread only reads it
    const RelaunchRoute route =
        relaunchRoute(Platform::get<LoginServices>().keepAliveAgent().runsThisProcess(), true);
    watchdogThread = QThread::create([relaunchExecutable, route, &clock] {
        while (!stopWatchdog.tryAcquire(1, kWakeIntervalMs)) {
            QMetaObject::invokeMethod(
                qApp, [] { watchdog->beat(); }, Qt::QueuedConnection);
            if (const std::optional<double> age = watchdog->wake()) {
                logHang(clock.now(), *age);
                relaunchAndExit(relaunchExecutable, route);
            }
        }
    });
    watchdogThread->setObjectName("Brimlet watchdog");
    watchdogThread->start(QThread::LowPriority);
    qAddPostRoutine(joinWatchdog);
}

double HangWatchdog::heartbeatLocked(double now) {
    if (!m_heartbeat) m_heartbeat = now;
    return *m_heartbeat;
}

void HangWatchdog::beat() {
    const double now = m_clock.uptime();
    std::lock_guard lock(m_lock);
    m_heartbeat = now;
}

std::optional<double> HangWatchdog::wake() {
    const double now = m_clock.uptime();
    const bool suspended = now - m_lastTick > kSuspensionGap;
    m_lastTick = now;
    std::lock_guard lock(m_lock);
    if (suspended) m_heartbeat = now;
    const double age = now - heartbeatLocked(now);
    if (age > kHangAge) return age;
    return std::nullopt;
}

QString HangWatchdog::hangLine(const QDateTime& now, double age) {
    return now.toUTC().toString("yyyy-MM-dd HH:mm:ss") + " +0000" +
           " główny wątek nie odpowiadał " + QString::number(static_cast<qint64>(age)) +
           " s – ponowne uruchomienie\n";
}

void HangWatchdog::logHang(const QDateTime& now, double age) {
    FileLogger(Platform::get<Paths>().logFile("hangs.log")).appendLine(hangLine(now, age));
}

void HangWatchdog::relaunchAndExit(const QString& executable, RelaunchRoute route) {
    const bool started = route == RelaunchRoute::startInstance && startNewInstance(executable);
    // The main thread is stuck: leave without running its exit handlers.
    ::_exit(started ? 0 : 1);
}

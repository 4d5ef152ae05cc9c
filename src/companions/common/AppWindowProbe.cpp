/*
 * Judges whether a process has a window to work in and keeps the shared state behind that in the
 * service registry. A busy mark, held in a table under a mutex, answers for the process until its
 * deadline, so no window query is made. Apart from this, the set of running bridges keeps one
 * recheck timer alive, from the first bridge that joins to the last that leaves.
 */
#include "companions/common/AppWindowProbe.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <mutex>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {

struct BusyCache {
    std::mutex lock;
    QHash<qint64, double> busyUntil;  // uptime in seconds
};

BusyCache& cache() {
    return ServiceRegistry::state<AppWindowProbe, BusyCache>();
}

constexpr double kPollInterval = 0.75;

// The bridge pointers serve as keys and are not dereferenced, so a bridge can still withdraw from
// its own destructor.
struct RecheckPoll {
    RecheckPoll() {}
    QSet<const QObject*> running;  // the bridges whose application runs
    QObject context;
    QPointer<PlatformTimer> timer;
};

RecheckPoll& poll() {
    return ServiceRegistry::state<RecheckPoll, RecheckPoll>();
}

}  // namespace

void AppWindowProbe::markBusy(qint64 pid) {
    const double until = Platform::get<Clock>().uptime() + AppWindowProbe::kBusyFor;
    std::lock_guard guard(cache().lock);
    cache().busyUntil.insert(pid, until);
}

bool AppWindowProbe::isBusyCached(qint64 pid) {
    const double now = Platform::get<Clock>().uptime();
    std::lock_guard guard(cache().lock);
    const auto it = cache().busyUntil.constFind(pid);
    // An expired entry stays in the table but no longer counts; the next mark for that pid
    // overwrites its deadline.
    return it != cache().busyUntil.constEnd() && *it > now;
}

bool AppWindowProbe::hasStandardWindow(const RunningApplication& app) {
    if (isBusyCached(app.pid)) return true;
    const auto windows = Platform::get<Workspace>().windowsOf(app.pid);
    if (!windows) return true;  // the window list could not be read
    return std::any_of(windows->begin(), windows->end(), [](const AppWindow& window) {
        return window.type == AppWindow::Type::Standard;
    });
}

void AppWindowProbe::pollWhileRunning(const QObject* bridge, bool running) {
    RecheckPoll& p = poll();
    if (running)
        p.running.insert(bridge);
    else
        p.running.remove(bridge);
    const bool wanted = !p.running.isEmpty();
    if (wanted == !p.timer.isNull()) return;
    if (!wanted) {
        // The QPointer turns null on deletion, which is what the next call and isPolling test.
        delete p.timer;
        return;
    }
    p.timer = Platform::get<Clock>().every(kPollInterval, 0.0, &p.context,
                                           [] { Platform::get<Workspace>().recheck(); });
}

bool AppWindowProbe::isPolling() {
    return !poll().timer.isNull();
}

/*
 * Keeps one flag, whether the front application's focused window is full screen, and announces its
 * changes. Workspace and desktop events lead to check(), which asks the window probe on a serial
 * queue, and apply() takes the answer back on the watcher's side. At most one question is in
 * flight; requests made meanwhile are folded into a single repeat.
 */
#include "companions/common/FullScreenWatcher.h"

#include "companions/common/AppWindowProbe.h"
#include "companions/common/FrontChanged.h"
#include "platform/Clock.h"
#include "platform/FullScreenProbe.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/SessionEvents.h"
#include "platform/Workspace.h"

namespace {

constexpr double kAfterSpaceChange = 0.4;

}  // namespace

FullScreenWatcher& FullScreenWatcher::shared() {
    return ServiceRegistry::get<FullScreenWatcher>();
}

FullScreenWatcher::FullScreenWatcher() = default;

void FullScreenWatcher::start() {
    if (m_started) return;
    m_started = true;
    Platform::get<FullScreenProbe>();  // made here: the queue only uses it
    // The workspace announces a window going full screen or back as a change
    // of the front application's window.
    connect(&Platform::get<Workspace>(), &Workspace::frontApplicationChanged, this,
            &FullScreenWatcher::check);
    // The later check reads the front application afresh, after the delay, not the one in front
    // when the desktop changed.
    connect(&Platform::get<SessionEvents>(), &SessionEvents::activeSpaceChanged, this,
            [this] { Platform::get<Clock>().after(kAfterSpaceChange, this, [this] { check(); }); });
    check();
}

void FullScreenWatcher::check() {
    if (m_checking) {
        m_checkAgain = true;
        return;
    }
    const auto front = Platform::get<Workspace>().frontApplication();
    if (!front) return;
    m_checking = true;
    // The process id is copied out here so that the queued work needs nothing from the watcher or
    // the workspace.
    const qint64 pid = front->pid;
    m_queue.run<Result>(
        this, [pid] { return isFrontWindowFullScreen(pid); },
        [this](const Result& result) { apply(result); });
}

FullScreenWatcher::Result FullScreenWatcher::isFrontWindowFullScreen(qint64 pid) {
    // An application marked busy is not asked again yet; the default result says neither full
    // screen nor busy, so it plans no further retry.
    if (AppWindowProbe::isBusyCached(pid)) return {};
    switch (Platform::get<FullScreenProbe>().focusedWindowOf(pid)) {
        case FullScreenProbe::Answer::FullScreen:
            return {true, false};
        case FullScreenProbe::Answer::Busy:
            AppWindowProbe::markBusy(pid);
            return {false, true};
        case FullScreenProbe::Answer::Windowed:
        case FullScreenProbe::Answer::NoAnswer:
            return {};
    }
    return {};
}

void FullScreenWatcher::apply(const Result& result) {
    // This must come before the check() calls below: with the flag still set they would only note
    // a repeat, and no new question would start.
    m_checking = false;
    // Changes announced while it was left alone are read once it may be
    // asked again.
    if (result.busy)
        Platform::get<Clock>().after(AppWindowProbe::kBusyFor, this, [this] { check(); });
    if (m_checkAgain) {
        m_checkAgain = false;
        check();
    }
    // Observers hear of changes only, so repeated equal answers cost them nothing.
    if (result.fullScreen == m_active) return;
    m_active = result.fullScreen;
    emit activeChanged();
    postFrontChanged();
}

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

constexpr double kInterval = 0.75;
constexpr double kAfterSpaceChange = 0.4;

}  // namespace

FullScreenWatcher& FullScreenWatcher::shared() {
    return ServiceRegistry::get<FullScreenWatcher>();
}

FullScreenWatcher::FullScreenWatcher() = default;

void FullScreenWatcher::start() {
    if (m_timer) return;
    Platform::get<FullScreenProbe>();  // made here: the queue only uses it
    connect(&Platform::get<Workspace>(), &Workspace::frontApplicationChanged, this,
            &FullScreenWatcher::check);
    connect(&Platform::get<SessionEvents>(), &SessionEvents::activeSpaceChanged, this,
            [this] { Platform::get<Clock>().after(kAfterSpaceChange, this, [this] { check(); }); });
    m_timer = Platform::get<Clock>().every(kInterval, 0.0, this, [this] { check(); });
    check();
}

void FullScreenWatcher::check() {
    if (m_checking) return;
    const auto front = Platform::get<Workspace>().frontApplication();
    if (!front) return;
    m_checking = true;
    const qint64 pid = front->pid;
    m_queue.run<bool>(
        this, [pid] { return isFrontWindowFullScreen(pid); },
        [this](bool result) { apply(result); });
}

bool FullScreenWatcher::isFrontWindowFullScreen(qint64 pid) {
    if (AppWindowProbe::isBusyCached(pid)) return false;
    switch (Platform::get<FullScreenProbe>().focusedWindowOf(pid)) {
        case FullScreenProbe::Answer::FullScreen:
            return true;
        case FullScreenProbe::Answer::Busy:
            AppWindowProbe::markBusy(pid);
            return false;
        case FullScreenProbe::Answer::Windowed:
        case FullScreenProbe::Answer::NoAnswer:
            return false;
    }
    return false;
}

void FullScreenWatcher::apply(bool result) {
    m_checking = false;
    if (result == m_active) return;
    m_active = result;
    emit activeChanged();
    postFrontChanged();
}

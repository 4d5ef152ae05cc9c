#include "app/IdleMemoryRelease.h"

#include <QGuiApplication>
#include <QList>
#include <QQmlEngine>
#include <QQuickWindow>
#include <memory>

#include "app/UnusedFontEngines.h"
#include "app/WindowCaches.h"
#include "core/ActivationPolicy.h"
#include "core/NotchState.h"
#include "core/ViewEngine.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ProcessMemory.h"

IdleMemoryRelease::IdleMemoryRelease(QObject* parent) : QObject(parent) {
    Platform::get<ProcessMemory>();
    // The last window of the application closed, and its view went with it.
    ActivationPolicy& policy = ActivationPolicy::shared();
    connect(&policy, &ActivationPolicy::regularChanged, this, [this, &policy] {
        if (policy.isRegular()) return;
        cancel();
        schedule();
    });
}

void IdleMemoryRelease::watch(NotchState& state) {
    m_states.removeAll(nullptr);  // notches of screens that went away
    if (m_states.contains(&state)) return;
    m_states.append(&state);
    connect(&state, &NotchState::isExpandedChanged, this, &IdleMemoryRelease::reconsider);
    connect(&state, &NotchState::closingChanged, this, &IdleMemoryRelease::reconsider);
    connect(&state, &NotchState::tabChanged, this, &IdleMemoryRelease::tabChanged);
    reconsider();
}

bool IdleMemoryRelease::anyOpen() const {
    for (const QPointer<NotchState>& state : m_states)
        if (state && (state->isExpanded() || state->closing())) return true;
    return false;
}

void IdleMemoryRelease::reconsider() {
    cancel();
    if (anyOpen()) {
        m_openedSinceRelease = true;
        return;
    }
    if (m_openedSinceRelease) schedule();
}

// The view of the tab left behind goes with the change.
void IdleMemoryRelease::tabChanged() {
    if (!anyOpen()) return;
    cancel();
    schedule();
}

void IdleMemoryRelease::schedule() {
    m_pending = Platform::get<Clock>().after(kSettle, this, [this] {
        m_pending = nullptr;
        release();
    });
}

void IdleMemoryRelease::cancel() {
    if (!m_pending) return;
    m_pending->stop();
    m_pending->deleteLater();
    m_pending = nullptr;
}

void IdleMemoryRelease::release() {
    // A notch still open frees its views again once it closes.
    m_openedSinceRelease = anyOpen();
    QQmlEngine* engine = ViewEngine::shared();
    engine->collectGarbage();
    engine->trimComponentCache();
    // The faces of the views that went, once their texts have gone with them.
    UnusedFontEngines::release();
    Platform::get<ProcessMemory>().releaseFreeMemory();
    // A hidden window keeps its graphics for its next showing. What the
    // others free between their frames goes back to the system once the last
    // of them has let go.
    QList<QQuickWindow*> shown;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* drawn = qobject_cast<QQuickWindow*>(window); drawn && drawn->isVisible())
            shown << drawn;
    const auto waiting = std::make_shared<qsizetype>(shown.size());
    for (QQuickWindow* window : std::as_const(shown))
        WindowCaches::releaseUnused(*window, this, [waiting] {
            if (--*waiting == 0) Platform::get<ProcessMemory>().releaseFreeMemory();
        });
}

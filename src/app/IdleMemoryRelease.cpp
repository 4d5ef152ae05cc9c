#include "app/IdleMemoryRelease.h"

#include <QQmlEngine>

#include "notch/NotchState.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ProcessMemory.h"
#include "views/ViewEngine.h"

IdleMemoryRelease::IdleMemoryRelease(QObject* parent) : QObject(parent) {
    Platform::get<ProcessMemory>();
}

void IdleMemoryRelease::watch(NotchState& state) {
    m_states.removeAll(nullptr);  // notches of screens that went away
    if (m_states.contains(&state)) return;
    m_states.append(&state);
    connect(&state, &NotchState::isExpandedChanged, this, &IdleMemoryRelease::reconsider);
    connect(&state, &NotchState::closingChanged, this, &IdleMemoryRelease::reconsider);
    reconsider();
}

bool IdleMemoryRelease::anyOpen() const {
    for (const QPointer<NotchState>& state : m_states)
        if (state && (state->isExpanded() || state->closing())) return true;
    return false;
}

void IdleMemoryRelease::reconsider() {
    if (anyOpen()) {
        m_openedSinceRelease = true;
        if (m_pending) {
            m_pending->stop();
            m_pending->deleteLater();
        }
        m_pending = nullptr;
        return;
    }
    if (!m_openedSinceRelease || m_pending) return;
    m_pending = Platform::get<Clock>().after(kSettle, this, [this] { release(); });
}

void IdleMemoryRelease::release() {
    m_pending = nullptr;
    m_openedSinceRelease = false;
    ViewEngine::shared()->collectGarbage();
    Platform::get<ProcessMemory>().releaseFreeMemory();
}

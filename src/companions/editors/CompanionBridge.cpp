#include "companions/editors/CompanionBridge.h"

#include "notch/FullScreenWatcher.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

void CompanionBridge::setRunning(bool running) {
    if (m_running == running) return;
    m_running = running;
    emit runningChanged();
}

void CompanionBridge::setFrontmost(bool frontmost) {
    if (m_frontmost == frontmost) return;
    m_frontmost = frontmost;
    emit frontmostChanged();
}

bool CompanionBridge::shouldAutoPin() const {
    // A full-screen window is left alone.
    return m_frontmost && !FullScreenWatcher::shared().active() &&
           Platform::get<UserDefaults>().isOn(NotchState::rawValue(m_tab) + ".autoPin");
}

void CompanionBridge::autoTab(NotchState& state) {
    if (!Platform::get<UserDefaults>().isOn(NotchState::rawValue(m_tab) + ".autoTab") ||
        !NotchState::storedVisibleTabs().contains(m_tab))
        return;
    if (m_frontmost) {
        if (state.tab() == m_tab) return;
        m_tabBefore = state.tab();
        state.setTab(m_tab);
    } else if (state.tab() == m_tab && m_tabBefore) {
        state.setTab(*m_tabBefore);
        m_tabBefore.reset();
    }
}

/*
 * Keeps whether a companion's application runs and is in front, signals real changes only, and
 * moves the notch to the companion's tab and back from the front flag.
 */
#include "companions/editors/CompanionBridge.h"

#include "core/Settings.h"
#include "notch/FullScreenWatcher.h"
#include "notch/NotchState.h"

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
           Settings::autoPin(m_tab)->value();
}

void CompanionBridge::autoTab(NotchState& state) {
    if (!Settings::autoTab(m_tab)->value() || !NotchState::storedVisibleTabs().contains(m_tab))
        return;
    if (m_frontmost) {
        // Already on the tab: it must not be remembered as the tab to go back to.
        if (state.tab() == m_tab) return;
        m_tabBefore = state.tab();
        state.setTab(m_tab);
    } else if (state.tab() == m_tab && m_tabBefore) {
        // Reached only while the companion tab still shows, so a tab picked meanwhile stays.
        state.setTab(*m_tabBefore);
        m_tabBefore.reset();
    }
}

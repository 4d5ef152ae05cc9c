#pragma once

#include <QObject>
#include <optional>

#include "core/NotchTab.h"

class NotchState;

// What every companion bridge publishes: whether its application runs and
// whether it is in front. The companion tab of a bridge is offered only
// while its application runs; while it is in front the notch may pin itself
// open on that tab and switch to it.
class CompanionBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool frontmost READ frontmost NOTIFY frontmostChanged)
public:
    // `tab` is the companion's tab; its raw value prefixes the settings.
    explicit CompanionBridge(NotchTab::Tab tab) : m_tab(tab) {}

    NotchTab::Tab tab() const { return m_tab; }
    bool running() const { return m_running; }
    bool frontmost() const { return m_frontmost; }
    // Published by the bridge's own application tracking.
    void setRunning(bool running);
    void setFrontmost(bool frontmost);

    // The notch pins itself open for the companion: its application is in
    // front, not in full screen, and "<tab>.autoPin" is not stored as false.
    bool shouldAutoPin() const;
    // Shows the companion tab while its application is in front, and the tab
    // shown before once it has left, unless "<tab>.autoTab" is stored as
    // false or the tab is hidden.
    void autoTab(NotchState& state);

signals:
    void runningChanged();
    void frontmostChanged();

private:
    const NotchTab::Tab m_tab;
    bool m_running = false;
    bool m_frontmost = false;
    std::optional<NotchTab::Tab> m_tabBefore;
};

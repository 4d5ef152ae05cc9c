#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <optional>

#include "notch/MouseSnapshot.h"

class Activity;
class CompanionBridge;
class NotchWindowController;

// Pins one screen's notch open on a companion's tab while that companion's
// application is in front: first as the companion's mini bar beside the
// cut-out, widened to the full panel by pointing at the notch; a live
// activity card takes the collapsed notch meanwhile and the pin comes back
// after it.
class CompanionPinning {
public:
    explicit CompanionPinning(NotchWindowController& controller);

    // The companion bridges in the order their pin rules are tried.
    static QList<CompanionBridge*> companions();

    // Pins or unpins after the front application changed; while the notch
    // is closing, once the close has finished.
    void frontApplicationChanged();
    // The notch is pinned for the companion whose tab shows, and it still
    // asks for the pin.
    bool companionPinHolds() const;
    // Every tick: shrinks the pinned panel to the mini bar when it is not
    // used and widens it again under the mouse.
    void miniStep(const MouseSnapshot& input, bool inside);
    // Lets a card activity take the collapsed notch, and pins again after it.
    void activityChanged(const std::optional<Activity>& activity);

    bool editorsPinned() const { return m_editorsPinned; }
    bool hiddenForActivity() const { return m_hiddenForActivity; }

private:
    void pinnedMiniStep(const MouseSnapshot& input, bool inside);
    void unpinnedMiniStep(bool inside);

    NotchWindowController& m_controller;
    bool m_editorsPinned = false;
    QDateTime m_lastEditorsUse;
    std::optional<QDateTime> m_miniHoverSince;
    bool m_miniClicked = false;
    bool m_hiddenForActivity = false;
    bool m_changedWhileClosing = false;
    QObject m_context;  // the connections' lifetime
};

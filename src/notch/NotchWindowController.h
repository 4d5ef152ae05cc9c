#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <memory>
#include <optional>

#include "core/CollapsedWidthBroadcast.h"
#include "core/NotchState.h"
#include "notch/LobeMask.h"
#include "notch/MouseSnapshot.h"
#include "platform/Screens.h"

class CompanionPinning;
class NotchPanel;
class PlatformTimer;
class SideLobes;

// One per screen: owns that screen's notch panel and `NotchState`, and runs
// the notch's main loop 30 times a second. The loop reads the mouse, works
// out the notch's hot rectangle, lets clicks through outside it, notices a
// file dragged over it, opens the notch on hover or on a file drag, and
// collapses it 0.22 s after the mouse has left unless something holds it open.
// While the pointer rests far from a collapsed notch no step could change
// anything, so the loop rests until the pointer moves, a button is pressed
// or what the notch shows changes, looking only twice a second for a pointer
// that a program moved without motion events.
//
// Geometry is in Qt's global coordinates, y growing downwards: the top edge
// of the screen is `frame.top()` and the notch hangs below it.
class NotchWindowController : public QObject {
    Q_OBJECT
public:
    explicit NotchWindowController(const ScreenInfo& screen);
    ~NotchWindowController() override;

    const ScreenInfo& screen() const { return m_screen; }
    NotchState& state() const { return *m_state; }
    NotchPanel* panel() const { return m_panel.get(); }
    bool isExpanded() const { return m_state->isExpanded(); }

    // Open requests.
    // Closes an open notch and unpins it, or opens a collapsed one pinned.
    void toggle();
    // Opens on the tab that holds the assistant and keeps it open `hold` s.
    void openAssistant(double hold);
    // The companion pinning rules, after the front application changed.
    void frontApplicationChanged();
    // Stops the loop and closes the panel; pending steps become inert.
    void tearDown();

    // The mouse loop: one step, driven by the timer with what the platform
    // reports, or by tests with a snapshot of their own.
    void tick();
    void tick(const MouseSnapshot& input);

    // The notch's rectangle, grown by the hover margin.
    QRectF baseRect() const;
    // The rectangle in which the mouse counts as over the notch.
    QRectF hotRect() const;
    // The side lobes that step aside for the menu bar.
    SideLobes& sideLobes() const { return *m_lobes; }
    // Something holds the notch open now.
    bool keepOpen() const { return keepOpen(snapshot()); }
    bool keepOpen(const MouseSnapshot& input) const;
    // The notch's current size: expanded while open, else collapsed.
    QSizeF currentSize() const;

    bool replaying() const { return m_replaying; }
    // The loop waits for the pointer instead of ticking.
    bool resting() const { return m_resting; }
    bool menuTracking() const;

    // Reads the world for the next tick.
    MouseSnapshot snapshot() const;

private:
    // Hands the keyboard back when the panel has it, or asked for it.
    void giveUpKeyStatus();
    // Selects the first visible tab while the open notch shows one that is
    // not there.
    void showVisibleTab();
    void observeRequests();
    void applyDeveloperSwitches();
    void layoutPanel();

    // Requests by notification.
    void openCalendarRequested();
    void replayOpening();

    // The timer's step: a tick, then whether the loop may rest.
    void step();
    // Nothing of the notch's own state runs on or waits for a time.
    bool stateMayRest() const;
    // Something runs on that moves the notch's outline or draws beside it,
    // or is about to.
    bool outlineMayMove() const;
    bool mayRest(const MouseSnapshot& input) const;
    // The outline keeps still, open or at rest: the panel's window may
    // cover only what the notch draws.
    bool outlineStill(const MouseSnapshot& input) const;
    void rest();
    void wake();
    // Something changed while resting: one step soon decides again.
    void nudge();

    // Steps of the tick.
    void updateSideLobes(const MouseSnapshot& input);
    void trackPress(const MouseSnapshot& input, bool inside);
    void trackFileDrag(const MouseSnapshot& input, bool inside);
    void systemIslandStep(const MouseSnapshot& input);
    bool newFileDrag(const MouseSnapshot& input) const;
    bool hoverBlocked(const QPointF& mouse) const;
    // Folds while a chooser shows, and opens again after the last one.
    void yieldToChoosers();
    void scheduleCollapse();
    void collapseIfStillOutside();
    void globalMouseDown(quint64 time);
    void keyDownSeen();

    // The open sequence; the system island skips the automatic translation
    // and tabs while a file is dragged.
    void open(bool automaticTabs = true);

    ScreenInfo m_screen;
    std::unique_ptr<NotchState> m_state;
    std::unique_ptr<NotchPanel> m_panel;
    std::unique_ptr<CompanionPinning> m_pinning;
    std::unique_ptr<SideLobes> m_lobes;
    LobeMask m_lobeMask;
    CollapsedWidthBroadcast m_widthBroadcast;
    QPointer<PlatformTimer> m_timer;
    QPointer<PlatformTimer> m_nudge;
    bool m_resting = false;
    bool m_stopped = false;
    QPointer<PlatformTimer> m_collapseWork;

    // Mouse loop.
    int m_idleDragChangeCount = 0;
    bool m_wasPressed = false;
    bool m_pressBeganInside = false;
    QDateTime m_lastKeyPress;
    std::optional<QDateTime> m_hoverSince;
    std::optional<QDateTime> m_releasedAt;
    std::optional<QRectF> m_lastRect;
    // Where the mouse rested when the panel shrank away from it.
    std::optional<QPointF> m_leftBehindAt;
    bool m_replaying = false;
    bool m_yieldedToChooser = false;
};

// The notch's main loop: NotchWindowController::tick and what it calls.
#include "activities/ActivityCenter.h"
#include "assistant/AssistantModel.h"
#include "assistant/QuickTranslation.h"
#include "calendar/CalendarService.h"
#include "calendar/ReminderCenter.h"
#include "companions/editors/CompanionBridge.h"
#include "notch/CompanionPinning.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "notch/SideLobes.h"
#include "pet/NotchPet.h"
#include "platform/Clock.h"
#include "platform/DragPasteboard.h"
#include "platform/Haptics.h"
#include "platform/Mouse.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "widgets/WidgetStore.h"

namespace {

// The open margin widens the hot area on all four sides, the collapsed one only above and below.
constexpr double kOpenMargin = 18;
constexpr double kCollapsedMargin = 4;
constexpr double kIslandStripWidth = 240;
constexpr double kShrinkHold = 1.5;
constexpr double kCollapseDelay = 0.22;
constexpr double kReleaseGrace = 0.3;
constexpr double kIslandDwell = 0.3;
constexpr double kTypingWindow = 8;

// QDateTime::msecsTo returns 0 when either time is invalid, so an unset time reads as "just now",
// not as long ago.
double secondsBetween(const QDateTime& from, const QDateTime& to) {
    return from.msecsTo(to) / 1000.0;
}

// hoverBlocked uses this to keep the notch closed under the mouse while one of these cards is
// showing.
bool carriesCard(const std::optional<Activity>& activity) {
    return activity && (activity->drive || activity->screenshot || activity->exportItem);
}

}  // namespace

// Reads all inputs at once, so that every step of a tick judges the same mouse position, buttons
// and time.
MouseSnapshot NotchWindowController::snapshot() const {
    const Mouse& mouse = Platform::get<Mouse>();
    const DragPasteboard& drag = Platform::get<DragPasteboard>();
    return {mouse.location(),       mouse.pressedButtons(),    drag.changeCount(),
            drag.canReadFileURLs(), m_panel->isTypingTarget(), Platform::get<Clock>().now()};
}

void NotchWindowController::tick() {
    tick(snapshot());
}

void NotchWindowController::tick(const MouseSnapshot& input) {
    if (m_replaying) return;
    const bool down = input.leftDown();
    m_widthBroadcast.broadcastCollapsedWidth(
        m_state->collapsedSize(NotchState::collapsedMode()).width());
    // Has to run before lobeAdjustedRect, which relies on the lobes being up to date for this
    // tick.
    updateSideLobes(input);
    const QRectF rect = m_lobes->lobeAdjustedRect(hotRect());
    const bool inside = rect.contains(input.mouse);
    m_pinning->miniStep(input, inside);

    // The panel just shrank (a smaller tab) and left the mouse outside: it
    // must not collapse under the mouse.
    if (m_state->isExpanded() && m_lastRect && *m_lastRect != rect &&
        m_lastRect->contains(input.mouse) && !inside)
        m_state->setHoldOpenUntil(input.now.addMSecs(qint64(kShrinkHold * 1000)));
    // Kept only while open. Otherwise the jump in size from closed to open or back would be
    // compared like a shrinking tab.
    m_lastRect = m_state->isExpanded() ? std::optional(rect) : std::nullopt;

    // Press tracking comes first because trackFileDrag needs to know where the current press
    // began. In the other order, the first tick of a press inside would still carry the value
    // false from the idle state.
    trackPress(input, inside);
    trackFileDrag(input, inside);

    // The closed system island has its own mouse area and opens only after a dwell, so the hover
    // rules below must not see it.
    if (m_state->systemIsland() && !m_state->isExpanded()) {
        systemIslandStep(input);
        return;
    }
    m_hoverSince.reset();
    // The open system island takes the mouse only on the island itself; the
    // menu bar above it merely keeps it open.
    m_panel->setMouseArea(m_state->systemIsland() ? baseRect() : rect);

    if (!inside) {
        // Pending work is left alone; scheduling again on every tick would keep pushing the delay
        // back and the notch would not close.
        if (m_state->isExpanded() && !m_collapseWork && !keepOpen(input)) scheduleCollapse();
        return;
    }
    // Back inside, both a scheduled collapse and a close already under way are called off.
    delete m_collapseWork;
    m_state->cancelClose();
    if (m_state->isExpanded()) return;
    // With the button held, only a new file drag opens the notch; any other drag passing over it
    // is ignored. The tab is set first so that it opens on the drop target.
    if (down) {
        if (newFileDrag(input)) {
            m_state->setTab(WidgetStore::shared().dropTarget());
            open();
        }
        return;
    }
    if (!hoverBlocked(input.mouse)) open();
}

void NotchWindowController::updateSideLobes(const MouseSnapshot& input) {
    m_lobes->update(input);
    const QSizeF notch = m_state->notchSize();
    m_lobeMask.apply(m_state->magnetLeft(), m_state->magnetRight(),
                     {m_panel->geometry(), m_screen.frame.center().x(), currentSize().width(),
                      m_screen.frame.top(), notch.height()},
                     input.now);
    m_lobeMask.step(input.now);
}

void NotchWindowController::trackPress(const MouseSnapshot& input, bool inside) {
    const bool down = input.leftDown();
    // m_wasPressed still holds the previous tick's state here, so this is true only on the first
    // tick of a press. It must therefore be updated last.
    if (down && !m_wasPressed) m_pressBeganInside = inside;
    if (!down) {
        m_pressBeganInside = false;
        // Takes the drag pasteboard's count on release, or while there is none yet, and leaves it
        // alone during a press. If it is 41 and a drag raises the count to 42, newFileDrag sees a
        // difference; on release 42 becomes the new baseline, and the files left on the pasteboard
        // no longer count.
        if (m_wasPressed || m_idleDragChangeCount == 0)
            m_idleDragChangeCount = input.dragChangeCount;
    }
    m_wasPressed = down;
}

// Both tests are needed: the pasteboard can still hold files from an earlier drag, and a new drag
// may carry something other than files.
bool NotchWindowController::newFileDrag(const MouseSnapshot& input) const {
    return input.dragChangeCount != m_idleDragChangeCount && input.dragHasFiles;
}

void NotchWindowController::trackFileDrag(const MouseSnapshot& input, bool inside) {
    if (input.leftDown()) {
        m_releasedAt.reset();
        // A press that began inside is a click or a drag of the notch's own
        // content, not a file coming in.
        if (inside && !m_state->fileDrag() && !m_pressBeganInside && newFileDrag(input))
            m_state->setFileDrag(true);
        return;
    }
    // While a send destination is being chosen the button is already up, so the release must not
    // end the drag state.
    if (!m_state->fileDrag() || m_state->sendChoosing() ||
        Platform::get<UserDefaults>().boolValue("debugFileDrag"))
        return;
    // The first tick after the release starts the grace period, and the flag falls once more than
    // 0.3 seconds have passed. A drop handled shortly after the release thus still finds it set,
    // and a new press cancels the countdown.
    if (!m_releasedAt) m_releasedAt = input.now;
    if (secondsBetween(*m_releasedAt, input.now) > kReleaseGrace) {
        m_state->setFileDrag(false);
        m_releasedAt.reset();
    }
}

// Handles the closed system island, which opens from the middle of the menu bar as well as from a
// shown activity. With no activity it takes no mouse area, and the strip is watched by position
// alone.
void NotchWindowController::systemIslandStep(const MouseSnapshot& input) {
    const QRectF base = baseRect();
    const bool hit = NotchState::shownActivity().has_value() && base.contains(input.mouse);
    m_panel->setMouseArea(NotchState::shownActivity() ? base : QRectF());
    const double midX = m_screen.frame.center().x();
    const QRectF strip(midX - kIslandStripWidth / 2, m_screen.frame.top(), kIslandStripWidth,
                       m_state->menuBarHeight());
    // The strip is 240 points wide and reaches 10 further on each side, 4 above and below. Leaving
    // it and the activity clears the dwell, so the 0.3 seconds have to be unbroken.
    if (!hit && !strip.adjusted(-10, -4, 10, 4).contains(input.mouse)) {
        m_hoverSince.reset();
        return;
    }
    if (input.leftDown()) {
        if (newFileDrag(input)) {
            m_state->setTab(WidgetStore::shared().dropTarget());
            // Set before open(), whose argument then becomes false: automatic tab choice would
            // otherwise be able to replace the drop target.
            m_state->setFileDrag(true);
            open(!m_state->fileDrag());
        }
        return;
    }
    if (!Platform::get<UserDefaults>().boolValue("openOnHover")) return;
    if (!m_hoverSince) m_hoverSince = input.now;
    if (secondsBetween(*m_hoverSince, input.now) > kIslandDwell) {
        m_hoverSince.reset();
        open(!m_state->fileDrag());
    }
}

// The notch's frame, centred on the screen, plus its margin. An open notch 700 wide on a screen
// centred at 720 spans 370 to 1070, and 352 to 1088 with the margin.
QRectF NotchWindowController::baseRect() const {
    const QSizeF size = currentSize();
    const QRectF rect(m_screen.frame.center().x() - size.width() / 2,
                      m_screen.frame.top() + m_state->topGap(), size.width(), size.height());
    if (m_state->isExpanded())
        return rect.adjusted(-kOpenMargin, -kOpenMargin, kOpenMargin, kOpenMargin);
    return rect.adjusted(0, -kCollapsedMargin, 0, kCollapsedMargin);
}

QRectF NotchWindowController::hotRect() const {
    const QRectF base = baseRect();
    if (!m_state->systemIsland() || !m_state->isExpanded()) return base;
    // The menu bar above the floating island keeps it open.
    const QRectF strip(m_screen.frame.center().x() - kIslandStripWidth / 2, m_screen.frame.top(),
                       kIslandStripWidth, m_state->menuBarHeight());
    // QRectF::united gives the bounding rectangle, so the gap between menu bar and island is
    // covered and crossing it does not start a collapse.
    return base.united(strip);
}

// Any one of these reasons is enough. A press that began inside holds the notch until the button
// is released, even if the mouse is dragged out. Typing holds it only while the panel takes the
// keys and the last key is less than 8 seconds old.
bool NotchWindowController::keepOpen(const MouseSnapshot& input) const {
    const auto hold = m_state->holdOpenUntil();
    return m_state->pinned() || m_state->dropTargeted() || m_state->sendChoosing() || m_replaying ||
           menuTracking() || m_pinning->companionPinHolds() || (hold && input.now < *hold) ||
           (m_wasPressed && m_pressBeganInside) ||
           (input.typing && secondsBetween(m_lastKeyPress, input.now) < kTypingWindow);
}

bool NotchWindowController::hoverBlocked(const QPointF& mouse) const {
    if (!Platform::get<UserDefaults>().boolValue("openOnHover")) return true;
    // The right of the cut-out is left to the privacy pill and the pet.
    const bool rightOfNotch =
        mouse.x() > m_screen.frame.center().x() + m_state->notchSize().width() / 2;
    const NotchState::CollapsedMode mode = NotchState::collapsedMode();
    if (mode == NotchState::CollapsedMode::Privacy && rightOfNotch) return true;
    if (mode == NotchState::CollapsedMode::Idle && NotchPet::kindInNotch() && rightOfNotch)
        return true;
    // These two are tested regardless of the mode, so they block hovering even when something of
    // higher rank is showing.
    if (ReminderCenter::shared().current()) return true;
    if (QuickTranslation::shared().visible()) return true;
    return carriesCard(NotchState::shownActivity());
}

// The tabs are settled before the state turns expanded, so the notch opens at its final tab and
// size.
void NotchWindowController::open(bool automaticTabs) {
    if (Platform::get<UserDefaults>().boolValue("haptics"))
        Platform::get<Haptics>().perform(Haptics::Pattern::Alignment);
    CalendarService::shared().refresh(false);
    if (automaticTabs) {
        AssistantModel::shared().autoTranslateOnOpen(*m_state);
        for (CompanionBridge* bridge : CompanionPinning::companions()) bridge->autoTab(*m_state);
    }
    m_state->setIsExpanded(true);
}

void NotchWindowController::scheduleCollapse() {
    delete m_collapseWork;
    m_collapseWork = Platform::get<Clock>().after(kCollapseDelay, this, [this] {
        // Cleared before the check, so that tick can schedule again if the notch turns out to have
        // a reason to stay open.
        m_collapseWork = nullptr;
        collapseIfStillOutside();
    });
}

void NotchWindowController::collapseIfStillOutside() {
    // Takes a new snapshot, because the mouse may have returned or a pin been set during the
    // delay.
    const MouseSnapshot input = snapshot();
    if (!m_state->isExpanded() || m_state->closing() || keepOpen(input) ||
        hotRect().contains(input.mouse))
        return;
    m_state->close();
    giveUpKeyStatus();
}

// A press outside closes without delay, and neither the shrink hold nor recent typing prevents it
// as they do in keepOpen.
void NotchWindowController::globalMouseDown() {
    if (!m_state->isExpanded() || m_state->closing() || m_state->pinned() ||
        m_state->sendChoosing() || m_replaying || menuTracking() ||
        hotRect().contains(Platform::get<Mouse>().location()))
        return;
    // A pinned companion shrinks to its mini bar instead of closing.
    if (m_pinning->companionPinHolds()) {
        m_state->setEditorsMini(true);
        return;
    }
    delete m_collapseWork;
    m_state->close();
    giveUpKeyStatus();
}

void NotchWindowController::keyDownSeen() {
    m_lastKeyPress = Platform::get<Clock>().now();
}

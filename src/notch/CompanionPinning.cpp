#include "notch/CompanionPinning.h"

#include <utility>

#include "activities/ActivityCenter.h"
#include "calendar/CalendarService.h"
#include "companions/browser/BrowserBridge.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "notch/NotchSizes.h"
#include "notch/NotchWindowController.h"
#include "platform/Clock.h"
#include "platform/Mouse.h"
#include "platform/Platform.h"
#include "platform/Screens.h"

namespace {

constexpr double kMiniAfter = 0.25;
constexpr double kHoverWidens = 1.5;
constexpr double kNotchBandSlack = 2;
constexpr double kNotchSideSlack = 4;

double secondsSince(const QDateTime& from, const QDateTime& now) {
    return from.msecsTo(now) / 1000.0;
}

CompanionBridge* bridgeFor(NotchTab::Tab tab) {
    for (CompanionBridge* bridge : CompanionPinning::companions())
        if (bridge->tab() == tab) return bridge;
    return nullptr;
}

// A card that the collapsed notch must show before a companion pins it open.
// A headphone card alone counts only once the notch is open.
bool delaysPin(const Activity& activity) {
    return activity.drive || activity.device || activity.screenshot || activity.exportItem ||
           activity.listening;
}

bool isCard(const Activity& activity) {
    return activity.headphones || delaysPin(activity);
}

}  // namespace

CompanionPinning::CompanionPinning(NotchWindowController& controller)
    : m_controller(controller), m_lastEditorsUse(Platform::get<Clock>().now()) {
    NotchState& state = controller.state();
    QObject::connect(&state, &NotchState::closingChanged, &m_context, [this, &state] {
        if (state.closing() || !std::exchange(m_changedWhileClosing, false)) return;
        frontApplicationChanged();
    });
}

QList<CompanionBridge*> CompanionPinning::companions() {
    return {&FinalCutBridge::shared(), &PixelmatorBridge::shared(), &LogicBridge::shared(),
            &WritersBridge::shared(), &BrowserBridge::shared()};
}

void CompanionPinning::frontApplicationChanged() {
    NotchState& state = m_controller.state();
    // A closing notch can neither be pinned open nor switch tabs; the change
    // is taken up when it has closed.
    if (state.closing()) {
        m_changedWhileClosing = true;
        return;
    }
    CompanionBridge* pin = nullptr;
    for (CompanionBridge* bridge : companions())
        if (!pin && bridge->shouldAutoPin()) pin = bridge;

    const QPointF mouse = Platform::get<Mouse>().location();
    if (!pin) {
        if (!m_editorsPinned) return;
        m_editorsPinned = false;
        if (state.isExpanded() && !state.pinned() && !m_controller.hotRect().contains(mouse))
            state.close();
        return;
    }
    // A hidden companion tab is never pinned.
    if (!NotchState::storedVisibleTabs().contains(pin->tab())) return;

    // Only the notch under the mouse is pinned.
    const QList<ScreenInfo> screens = Platform::get<Screens>().screens();
    if (screens.isEmpty()) return;
    const ScreenInfo* target = &screens.first();
    for (const ScreenInfo& screen : screens)
        if (screen.frame.contains(mouse)) {
            target = &screen;
            break;
        }
    if (target->frame != m_controller.screen().frame) return;

    // The card shows first; the pin follows when it has gone.
    const auto& activity = ActivityCenter::shared().current();
    if (!state.isExpanded() && activity && delaysPin(*activity)) {
        m_hiddenForActivity = true;
        return;
    }
    m_editorsPinned = true;
    m_lastEditorsUse = Platform::get<Clock>().now();
    pin->autoTab(state);
    // With its automatic tab turned off the companion keeps the notch only
    // on its own tab, once the user shows it; another tab is left alone.
    if (state.tab() != pin->tab()) return;
    if (state.isExpanded()) return;
    state.setEditorsMini(true);
    CalendarService::shared().refresh(false);
    state.setIsExpanded(true);
}

bool CompanionPinning::companionPinHolds() const {
    if (!m_editorsPinned) return false;
    const CompanionBridge* bridge = bridgeFor(m_controller.state().tab());
    return bridge && bridge->shouldAutoPin();
}

void CompanionPinning::miniStep(const MouseSnapshot& input, bool inside) {
    if (companionPinHolds())
        pinnedMiniStep(input, inside);
    else
        unpinnedMiniStep(inside);
}

void CompanionPinning::pinnedMiniStep(const MouseSnapshot& input, bool inside) {
    NotchState& state = m_controller.state();
    if (!state.isExpanded() || state.dropping() || state.closing()) {
        m_miniHoverSince.reset();
        return;
    }
    if (!state.editorsMini()) {
        if (inside || input.buttons != Qt::NoButton)
            m_lastEditorsUse = input.now;
        else if (secondsSince(m_lastEditorsUse, input.now) > kMiniAfter)
            state.setEditorsMini(true);
        return;
    }
    if (!inside) {
        m_miniHoverSince.reset();
        m_miniClicked = false;
        return;
    }
    // Pointing at the cut-out itself widens the bar at once; beside it, the
    // bar's own buttons take the mouse.
    const QRectF rect = m_controller.hotRect();
    const bool besideNotch =
        state.isMiniMode() && std::abs(input.mouse.x() - rect.center().x()) >=
                                  state.notchSize().width() / 2 - kNotchSideSlack;
    const bool overNotch =
        !besideNotch &&
        input.mouse.y() < rect.top() + NotchSizes(state).topBand() + kNotchBandSlack;
    if (input.leftDown()) m_miniClicked = true;
    if (!m_miniHoverSince) m_miniHoverSince = input.now;
    if (overNotch ||
        (!m_miniClicked && secondsSince(*m_miniHoverSince, input.now) > kHoverWidens)) {
        state.setEditorsMini(false);
        m_lastEditorsUse = input.now;
        m_miniHoverSince.reset();
        m_miniClicked = false;
    }
}

void CompanionPinning::unpinnedMiniStep(bool inside) {
    NotchState& state = m_controller.state();
    m_miniHoverSince.reset();
    if (!state.editorsMini()) return;
    if (!state.isExpanded()) {
        state.setEditorsMini(false);
    } else if (!state.closing()) {
        if (inside) {
            state.setEditorsMini(false);
        } else if (!state.pinned()) {
            state.close();
        }
    }
}

void CompanionPinning::activityChanged(const std::optional<Activity>& activity) {
    NotchState& state = m_controller.state();
    if (!activity) {
        if (!m_hiddenForActivity) return;
        m_hiddenForActivity = false;
        frontApplicationChanged();
        state.setAwayForCard(false);
        return;
    }
    if (!isCard(*activity)) return;
    if (companionPinHolds() && state.isExpanded() && !state.pinned() && !state.closing()) {
        m_hiddenForActivity = true;
        // What the panel showed waits for its return: the pad on its page.
        state.setAwayForCard(true);
        state.close();
    }
}

// The collapsed mode of NotchState and the phases of opening and closing.
#include <array>

#include "activities/ActivityCenter.h"
#include "activities/DownloadMonitor.h"
#include "activities/PrivacyMonitor.h"
#include "assistant/QuickTranslation.h"
#include "calendar/ReminderCenter.h"
#include "media/NowPlayingService.h"
#include "media/RadioService.h"
#include "notch/NotchState.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "send/SendStore.h"
#include "views/Holiday.h"
#include "views/OpenAnimation.h"
#include "widgets/PomodoroService.h"

namespace {

// How each opening animation closes, in the order of OpenAnimation::Style; its
// opening phase is the animation's own open delay.
struct CloseTimes {
    double close;  // seconds a close plays before the notch collapses
    NotchState::CollapseTransition collapse;
};

constexpr auto kViews = NotchState::CollapseTransition::ViewAnimations;
constexpr auto kInstant = NotchState::CollapseTransition::Instant;

// A row is found by its position alone, so a style inserted in the middle of the enum needs its
// row at the same place. The size must grow too: the lookup does no range check, and a row left
// out at the end would be filled with zeros without an error.
constexpr std::array<CloseTimes, 13> kCloseTimes{{
    {0.2, kViews},     // drop
    {0.2, kInstant},   // spring
    {0.2, kViews},     // unfold
    {0.2, kViews},     // stretch
    {0.2, kViews},     // jelly
    {0.2, kViews},     // bubble
    {0.2, kInstant},   // zoom
    {0.26, kInstant},  // mist
    {0.24, kInstant},  // flip
    {0.24, kInstant},  // curtain
    {0.2, kInstant},   // wave
    {0.24, kInstant},  // duo
    {0.2, kInstant},   // gummy
}};

const CloseTimes& storedCloseTimes() {
    return kCloseTimes[OpenAnimation::current().style()];
}

constexpr double kCloseSettle = 0.02;
constexpr double kClosedAfterCollapse = 0.05;
constexpr double kMiniCollapse = 0.25;

}  // namespace

std::optional<Activity> NotchState::shownActivity() {
    if (const auto& current = ActivityCenter::shared().current()) return current;
    return PomodoroService::shared().activity();
}

qsizetype NotchState::transferRowCount() {
    return SendStore::shared().transferRows().size() + DownloadMonitor::shared().rows().size();
}

// The order of the tests is the priority: a running transfer hides playing music, and a paused
// track falls through to the privacy test.
NotchState::CollapsedMode NotchState::collapsedMode() {
    if (shownActivity()) return CollapsedMode::Activity;
    if (QuickTranslation::shared().visible()) return CollapsedMode::Translation;
    if (transferRowCount() > 0) return CollapsedMode::Transfer;
    if (ReminderCenter::shared().current()) return CollapsedMode::Reminder;
    if (RadioService::shared().isActive()) return CollapsedMode::Radio;
    const auto& track = NowPlayingService::shared().track();
    if (track && track->isPlaying) return CollapsedMode::Music;
    if (PrivacyMonitor::shared().shouldShowIndicator()) return CollapsedMode::Privacy;
    if (Holiday::current()) return CollapsedMode::Holiday;
    return CollapsedMode::Idle;
}

void NotchState::isExpandedDidSet(bool wasExpanded) {
    if (wasExpanded == m_isExpanded) return;
    if (!m_isExpanded) {
        setTabsRevealed(false);
        setEditingNook(false);
        return;
    }
    setDropping(true);
    // Not cancelled by a close: the opening phase always ends.
    Platform::get<Clock>().after(OpenAnimation::current().openDelay(), this,
                                 [this] { setDropping(false); });
}

double NotchState::openingTime() {
    return OpenAnimation::current().openDelay();
}

// Leaves out the settle and the wait after the collapse, so a caller that reopens the notch has to
// add a margin of its own.
double NotchState::closeTime() {
    return storedCloseTimes().close;
}

void NotchState::close() {
    if (!m_isExpanded || m_closing) return;
    setClosing(true);
    // Pending timers can't be withdrawn, so each carries the token of its close. If a close takes
    // 5, a cancel makes it 6 and the next close takes 7, the timer holding 5 does nothing.
    const qint64 token = ++m_closeToken;
    // The mini bar reverses the order: it collapses at once and the wait comes afterwards.
    if (isAppTabSelected() && m_editorsMini) {
        collapseNow(CollapseTransition::EaseIn);
        Platform::get<Clock>().after(kMiniCollapse, this, [this, token] {
            if (m_closeToken == token) setClosing(false);
        });
        return;
    }
    // The transition is copied into the timer, so a style changed during the wait doesn't alter a
    // close under way.
    const CloseTimes& animation = storedCloseTimes();
    Platform::get<Clock>().after(
        animation.close + kCloseSettle, this,
        [this, token, transition = animation.collapse] { finishClose(token, transition); });
}

void NotchState::finishClose(qint64 token, CollapseTransition transition) {
    if (m_closeToken != token || !m_closing) return;
    collapseNow(transition);
    Platform::get<Clock>().after(kClosedAfterCollapse, this, [this, token] {
        if (m_closeToken == token) setClosing(false);
    });
}

// Works only until the collapse. After that the notch is no longer expanded, and the last timer
// ends the closing phase.
void NotchState::cancelClose() {
    if (!m_closing || !m_isExpanded) return;
    ++m_closeToken;
    setClosing(false);
}

// The transition is set first, so that whoever hears of the change of isExpanded already finds the
// right one.
void NotchState::collapseNow(CollapseTransition transition) {
    m_collapseTransition = transition;
    setIsExpanded(false);
}

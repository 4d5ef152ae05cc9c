/*
 * Holds one notch's state, announces a field only when its value changes, and times the phases of
 * opening and closing. Opening raises `dropping` for the animation's open delay; close raises
 * `closing`, collapses the notch at once or after a wait, and lowers the flag some time later.
 * Each close takes a new token, and its delayed steps do nothing once the token has moved on. The
 * last tab and the slide direction are shared by the notches, and a notification makes the others
 * follow a tab change.
 */
#include "core/NotchState.h"

#include <array>

#include "core/OpenAnimation.h"
#include "core/Settings.h"
#include "core/TabSources.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

const QString kTabChanged = QStringLiteral("Brimlet.tabChanged");

// Shared by the notches of every screen, main thread only; gone with the
// services.
struct TabMemory {
    NotchState::Tab lastTab = NotchState::Tab::Nook;
    int slideDirection = 0;
};

TabMemory& memory() {
    return ServiceRegistry::state<NotchState, TabMemory>();
}

// How each opening animation closes, in the order of OpenAnimation::Style; its
// opening phase is the animation's own open delay.
struct CloseTimes {
    double close;  // seconds a close plays before the notch collapses
    NotchState::CollapseTransition collapse;
};

constexpr auto kViews = NotchState::CollapseTransition::ViewAnimations;
constexpr auto kInstant = NotchState::CollapseTransition::Instant;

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
    // The style is used as an index without a check, so a style added to OpenAnimation needs its
    // own entry in the table.
    return kCloseTimes[OpenAnimation::current().style()];
}

constexpr double kCloseSettle = 0.02;
constexpr double kClosedAfterCollapse = 0.05;
constexpr double kMiniCollapse = 0.25;

}  // namespace

// The shared tab goes straight into the field, so a new notch starts on it without posting a
// change.
NotchState::NotchState(const Geometry& geometry, QObject* parent)
    : QObject(parent), m_tab(memory().lastTab), m_geometry(geometry) {
    observeTabChanges();
}

NotchState::~NotchState() {
    if (m_tabObserver) Platform::get<NotificationCenter>().removeObserver(*m_tabObserver);
}

NotchState::Tab NotchState::lastTab() {
    return memory().lastTab;
}

int NotchState::slideDirection() {
    return memory().slideDirection;
}

// The field is written before the signal goes out, so a slot that reads it back gets the new
// value.
template <class T>
void NotchState::publish(T& field, T value, void (NotchState::*changed)()) {
    if (field == value) return;
    field = value;
    emit(this->*changed)();
}

void NotchState::setIsExpanded(bool value) {
    // Kept from before the write, because isExpandedDidSet needs it to tell a real change from a
    // repeated value.
    const bool old = m_isExpanded;
    publish(m_isExpanded, value, &NotchState::isExpandedChanged);
    isExpandedDidSet(old);
}
void NotchState::setDropping(bool value) {
    publish(m_dropping, value, &NotchState::droppingChanged);
}
void NotchState::setClosing(bool value) {
    publish(m_closing, value, &NotchState::closingChanged);
}
void NotchState::setDropTargeted(bool value) {
    publish(m_dropTargeted, value, &NotchState::dropTargetedChanged);
}
void NotchState::setFileDrag(bool value) {
    publish(m_fileDrag, value, &NotchState::fileDragChanged);
}
void NotchState::setSendChoosing(bool value) {
    publish(m_sendChoosing, value, &NotchState::sendChoosingChanged);
}
void NotchState::setPinned(bool value) {
    publish(m_pinned, value, &NotchState::pinnedChanged);
}
void NotchState::setEditorsMini(bool value) {
    publish(m_editorsMini, value, &NotchState::editorsMiniChanged);
}
void NotchState::setAwayForCard(bool value) {
    publish(m_awayForCard, value, &NotchState::awayForCardChanged);
}
void NotchState::setMagnetLeft(double value) {
    publish(m_magnetLeft, value, &NotchState::magnetLeftChanged);
}
void NotchState::setMagnetRight(double value) {
    publish(m_magnetRight, value, &NotchState::magnetRightChanged);
}
void NotchState::setEditingNook(bool value) {
    publish(m_editingNook, value, &NotchState::editingNookChanged);
}
void NotchState::setTabsRevealed(bool value) {
    publish(m_tabsRevealed, value, &NotchState::tabsRevealedChanged);
}

void NotchState::setTab(Tab tab) {
    const Tab old = m_tab;
    publish(m_tab, tab, &NotchState::tabChanged);
    tabDidSet(old);
}

QList<NotchState::Tab> NotchState::visibleTabs(const QString& hiddenTabs, const QString& tabOrder) {
    return NotchTab::visibleTabs(hiddenTabs, tabOrder, TabSources::current());
}

QList<NotchState::Tab> NotchState::storedVisibleTabs() {
    return visibleTabs(Settings::hiddenTabs.value(), Settings::tabOrder.value());
}

bool NotchState::isAppTabSelected() const {
    return NotchTab::isCompanionTab(m_tab);
}

bool NotchState::isMiniMode(const Geometry& geometry, Tab tab, bool editorsMini, bool fileDrag) {
    return NotchTab::isCompanionTab(tab) && editorsMini &&
           (geometry.hasNotch || geometry.isIsland) && !fileDrag;
}

bool NotchState::isMiniMode() const {
    return isMiniMode(m_geometry, m_tab, m_editorsMini, m_fileDrag);
}

void NotchState::tabDidSet(Tab oldTab) {
    // Settings is neither remembered nor passed on, so the other notches stay on their tabs.
    // During a sync the tab came from the shared memory, and posting it again would send it back
    // and forth.
    if (m_tab == oldTab || m_tab == Tab::Settings || m_syncingTab) return;
    const QList<Tab> visible = storedVisibleTabs();
    const qsizetype from = visible.indexOf(oldTab);
    const qsizetype to = visible.indexOf(m_tab);
    // With three visible tabs, going from index 0 to 2 gives 1 and from 2 to 1 gives -1.
    memory().slideDirection = (from < 0 || to < 0) ? 0 : (from < to ? 1 : -1);
    // Stored before the post, because syncTab in the other notches reads the tab from here and not
    // from the notification.
    memory().lastTab = m_tab;
    Platform::get<NotificationCenter>().post(kTabChanged, this);
}

void NotchState::observeTabChanges() {
    m_tabObserver = Platform::get<NotificationCenter>().addObserver(
        kTabChanged, this, [this](const Notification& note) {
            if (note.object != this) syncTab();
        });
}

void NotchState::syncTab() {
    if (m_tab == memory().lastTab) return;
    // Raised around setTab alone: tabChanged still reaches this notch's views, but tabDidSet
    // leaves the shared direction as the first notch set it.
    m_syncingTab = true;
    setTab(memory().lastTab);
    m_syncingTab = false;
}

void NotchState::isExpandedDidSet(bool wasExpanded) {
    if (wasExpanded == m_isExpanded) return;
    // A collapse ends the tab reveal and the nook editing, so neither carries over to the next
    // opening.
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

double NotchState::closeTime() {
    return storedCloseTimes().close;
}

void NotchState::close() {
    // A repeated call must not take a new token, which would void the steps already waiting.
    if (!m_isExpanded || m_closing) return;
    setClosing(true);
    const qint64 token = ++m_closeToken;
    // The mini bar collapses at once instead of waiting for the opening animation's close, and
    // `closing` stays up for the 0.25 s after it.
    if (isAppTabSelected() && m_editorsMini) {
        collapseNow(CollapseTransition::EaseIn);
        Platform::get<Clock>().after(kMiniCollapse, this, [this, token] {
            if (m_closeToken == token) setClosing(false);
        });
        return;
    }
    // The transition is copied into the callback, so choosing another opening animation during the
    // wait does not alter this close. For a close of 0.2 s the collapse comes after 0.22 s, and
    // `closing` falls 0.05 s later.
    const CloseTimes& animation = storedCloseTimes();
    Platform::get<Clock>().after(
        animation.close + kCloseSettle, this,
        [this, token, transition = animation.collapse] { finishClose(token, transition); });
}

void NotchState::finishClose(qint64 token, CollapseTransition transition) {
    // The token differs when this close was cancelled, even if another has begun since.
    if (m_closeToken != token || !m_closing) return;
    collapseNow(transition);
    Platform::get<Clock>().after(kClosedAfterCollapse, this, [this, token] {
        if (m_closeToken == token) setClosing(false);
    });
}

void NotchState::cancelClose() {
    // Once collapsed there is nothing left to keep open, and `closing` falls by its own delayed
    // step.
    if (!m_closing || !m_isExpanded) return;
    // The waiting callbacks are not stopped; the new token makes them do nothing when they run.
    ++m_closeToken;
    setClosing(false);
}

void NotchState::collapseNow(CollapseTransition transition) {
    // Set before the collapse, because the property announces itself through isExpandedChanged;
    // the other way round, views would read the transition of the collapse before.
    m_collapseTransition = transition;
    setIsExpanded(false);
}

#include "notch/NotchWindowController.h"

#include <QQuickItem>

#include "activities/ActivityCenter.h"
#include "assistant/AssistantModel.h"
#include "assistant/QuickTranslation.h"
#include "calendar/CalendarService.h"
#include "calendar/ReminderCenter.h"
#include "companions/common/CompanionBridge.h"
#include "core/Settings.h"
#include "core/ShownChoosers.h"
#include "media/RadioService.h"
#include "notch/CompanionPinning.h"
#include "notch/MenuTracker.h"
#include "notch/NotchInputs.h"
#include "notch/NotchLayout.h"
#include "notch/NotchPanel.h"
#include "notch/NotchSizes.h"
#include "notch/SideLobes.h"
#include "pet/NotchPet.h"
#include "platform/Clock.h"
#include "platform/DragPasteboard.h"
#include "platform/GlobalMouseMonitor.h"
#include "platform/Haptics.h"
#include "platform/Mouse.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "widgets/ClipboardService.h"
#include "widgets/WidgetStore.h"

namespace {

constexpr double kTickInterval = 1.0 / 30;
constexpr double kTickTolerance = 0.01;
// How far around the panel the pointer keeps the loop awake: the side
// lobes' approach zone and the open notch's margin lie within it.
constexpr double kWakeMargin = 32;
constexpr double kRestInterval = 0.5;
constexpr double kCalendarHold = 3;
constexpr double kReplayCloseExtra = 0.4;
constexpr double kReplayOpenExtra = 0.9;

constexpr double kOpenMargin = 18;
constexpr double kCollapsedMargin = 4;
constexpr double kIslandStripWidth = 240;
constexpr double kShrinkHold = 1.5;
// How far a resting hand may stray, in points.
constexpr double kRestTolerance = 2;
constexpr double kCollapseDelay = 0.22;
constexpr double kReleaseGrace = 0.3;
constexpr double kIslandDwell = 0.3;
constexpr double kTypingWindow = 8;

double secondsBetween(const QDateTime& from, const QDateTime& to) {
    return from.msecsTo(to) / 1000.0;
}

// Stops a timer that may be firing right now, and lets it go once it is done.
void retire(QPointer<PlatformTimer>& timer) {
    if (!timer) return;
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

bool carriesCard(const std::optional<Activity>& activity) {
    return activity && (activity->drive || activity->screenshot || activity->exportItem);
}

}  // namespace

NotchWindowController::NotchWindowController(const ScreenInfo& screen)
    : m_screen(screen),
      m_state(std::make_unique<NotchState>(
          NotchLayout::geometryFor(screen, Settings::cutoutStyle.value()))),
      m_panel(std::make_unique<NotchPanel>(screen)),
      m_pinning(std::make_unique<CompanionPinning>(*this)),
      m_lobes(std::make_unique<SideLobes>(*this)),
      m_lobeMask(*m_panel),
      m_idleDragChangeCount(Platform::get<DragPasteboard>().changeCount()),
      m_lastKeyPress(QDateTime::fromSecsSinceEpoch(0)) {
    for (auto changed :
         {&NotchState::isExpandedChanged, &NotchState::tabChanged, &NotchState::editorsMiniChanged,
          &NotchState::fileDragChanged, &NotchState::editingNookChanged})
        connect(m_state.get(), changed, this, &NotchWindowController::layoutPanel);
    // Whatever takes the field the user types into away from under the
    // pointer gives the keyboard back to the window that had it before, so
    // that what the user types next goes there and not into a hidden field.
    // A notch that opens, or stays open after all, shows a tab that is
    // there; these run before the views hear of the change, so the views are
    // made for that tab.
    connect(m_state.get(), &NotchState::closingChanged, this, [this] {
        if (m_state->closing())
            giveUpKeyStatus();
        else
            showVisibleTab();
    });
    connect(m_state.get(), &NotchState::isExpandedChanged, this, [this] {
        if (m_state->isExpanded())
            showVisibleTab();
        else
            giveUpKeyStatus();
    });
    connect(m_state.get(), &NotchState::editorsMiniChanged, this, [this] {
        if (m_state->editorsMini()) giveUpKeyStatus();
    });
    connect(m_state.get(), &NotchState::tabChanged, this, &NotchWindowController::giveUpKeyStatus);
    // A widget tab's panel is as wide as its board.
    connect(&WidgetStore::shared(), &WidgetStore::layoutsChanged, this,
            &NotchWindowController::layoutPanel);
    connect(&ClipboardService::shared(), &ClipboardService::itemsChanged, this,
            &NotchWindowController::layoutPanel);
    connect(&ActivityCenter::shared(), &ActivityCenter::currentChanged, this, [this] {
        layoutPanel();
        m_pinning->activityChanged(ActivityCenter::shared().current());
    });
    connect(&ShownChoosers::shared(), &ShownChoosers::anyChanged, this,
            &NotchWindowController::yieldToChoosers);
    // The Dock application that asks for the radio also hears our width anew.
    connect(&RadioService::shared(), &RadioService::dockAsked, this,
            [] { CollapsedWidthBroadcast::forgetLastWidth(); });
    // A root view that failed to load leaves an empty panel, not a crash.
    if (QQuickItem* root = m_panel->rootObject())
        root->setProperty("notchState", QVariant::fromValue(m_state.get()));
    layoutPanel();
    m_panel->show();
    applyDeveloperSwitches();
    observeRequests();
    wake();
}

NotchWindowController::~NotchWindowController() {
    tearDown();
}

QSizeF NotchWindowController::currentSize() const {
    return m_state->isExpanded() ? NotchSizes(*m_state).expandedSize()
                                 : NotchSizes(*m_state).collapsedSize(NotchInputs::collapsedMode());
}

void NotchWindowController::step() {
    const MouseSnapshot input = snapshot();
    tick(input);
    const bool quiet = mayRest(input);
    // Only what the notch draws while its outline keeps still needs a window.
    m_panel->setResting(outlineStill(input));
    if (quiet)
        rest();
    else
        wake();
}

bool NotchWindowController::stateMayRest() const {
    // Whatever runs on for a while, or waits for a time, needs the ticks.
    return !(m_state->isExpanded() || m_releasedAt || m_hoverSince || outlineMayMove());
}

bool NotchWindowController::outlineMayMove() const {
    return m_state->closing() || m_replaying || m_collapseWork || m_state->fileDrag() ||
           m_state->editorsMini() || m_lobes->armedLeft() || m_lobes->armedRight() ||
           m_state->magnetLeft() > 0 || m_state->magnetRight() > 0 || m_lobeMask.isMoving();
}

bool NotchWindowController::mayRest(const MouseSnapshot& input) const {
    if (!Platform::get<GlobalMouseMonitor>().isAvailable() || !stateMayRest() ||
        input.buttons != Qt::NoButton)
        return false;
    const QRectF near =
        QRectF(m_panel->frame()).adjusted(-kWakeMargin, -kWakeMargin, kWakeMargin, kWakeMargin);
    return !near.contains(input.mouse);
}

bool NotchWindowController::outlineStill(const MouseSnapshot& input) const {
    // The open notch changes its outline only through the state, whose
    // changes make the panel whole before the views hear of them; the
    // pointer over it moves nothing.
    return m_state->isExpanded() ? !outlineMayMove() : mayRest(input);
}

void NotchWindowController::rest() {
    if (m_resting) return;
    m_resting = true;
    retire(m_timer);
    // A pointer that a program warps sends no motion: a slow look finds it.
    m_timer =
        Platform::get<Clock>().every(kRestInterval, kRestInterval / 4, this, [this] { step(); });
    Platform::get<GlobalMouseMonitor>().retainMotion();
}

void NotchWindowController::wake() {
    if (m_stopped || (m_timer && !m_resting)) return;
    retire(m_timer);
    m_timer = Platform::get<Clock>().every(kTickInterval, kTickTolerance, this, [this] { step(); });
    if (!m_resting) return;
    m_resting = false;
    Platform::get<GlobalMouseMonitor>().releaseMotion();
}

void NotchWindowController::nudge() {
    if (m_stopped || !m_resting || m_nudge) return;
    m_nudge = Platform::get<Clock>().after(kTickInterval, this, [this] {
        m_nudge = nullptr;
        step();
    });
}

void NotchWindowController::layoutPanel() {
    const QSizeF size = currentSize();
    if (QQuickItem* root = m_panel->rootObject()) {
        root->setProperty("notchWidth", size.width());
        root->setProperty("notchHeight", size.height());
        root->setProperty("notchTop", m_state->topGap());
    }
    // The panel stays put and the notch hangs in it; the tick tells it where
    // the mouse counts. It stays inside its screen: what overhangs would
    // cover the neighbouring monitor.
    // Whatever changes the open notch, a drag or the mini bar may move the
    // outline: the panel is whole before the views hear of it.
    if (!stateMayRest()) m_panel->setResting(false);
    const QSizeF panel = NotchSizes(*m_state).panelSize();
    m_panel->place(QRectF(m_screen.frame.center().x() - panel.width() / 2, m_screen.frame.top(),
                          panel.width(), panel.height())
                       .intersected(m_screen.frame));
    nudge();
}

void NotchWindowController::applyDeveloperSwitches() {
    if (!Settings::debugExpanded.value()) return;
    m_state->setPinned(true);
    m_state->setIsExpanded(true);
    m_state->setEditingNook(Settings::debugEditNook.value());
    m_state->setFileDrag(Settings::debugFileDrag.value());
    const bool tabs = Settings::debugTabs.value();
    m_state->setTabsRevealed(tabs);
    m_state->setEditorsMini(Settings::debugMini.value());
    const QString tab = Settings::debugTab.value();
    m_state->setEditingNook(m_state->editingNook() || (tabs && tab == "nook"));
    if (auto named = NotchTab::tabFromRawValue(tab)) m_state->setTab(*named);
}

void NotchWindowController::observeRequests() {
    NotificationCenter& center = Platform::get<NotificationCenter>();
    center.addObserver("BrimletOpenCalendar", this,
                       [this](const Notification&) { openCalendarRequested(); });
    center.addObserver("BrimletReplayAnimation", this,
                       [this](const Notification&) { replayOpening(); });
    GlobalMouseMonitor& mouse = Platform::get<GlobalMouseMonitor>();
    connect(&mouse, &GlobalMouseMonitor::mouseDown, this, [this](quint64 time) {
        globalMouseDown(time);
        nudge();
    });
    connect(&mouse, &GlobalMouseMonitor::mouseMoved, this, &NotchWindowController::nudge);
    // A notch that grows under a resting pointer opens as if it had moved
    // there, and its new width is told.
    NotchInputs::observeCollapsedMode(this, [this] { nudge(); });
    connect(m_panel.get(), &NotchPanel::keyPressed, this, &NotchWindowController::keyDownSeen);
}

bool NotchWindowController::menuTracking() const {
    return MenuTracker::shared().tracking();
}

void NotchWindowController::giveUpKeyStatus() {
    m_panel->resignKey();
}

void NotchWindowController::showVisibleTab() {
    // A companion's tab goes with its application, a tab the user hides
    // goes from the list; the first tab there is takes its place.
    if (!m_state->isExpanded() || m_state->closing()) return;
    const QList<NotchTab::Tab> visible = NotchState::storedVisibleTabs();
    if (!visible.contains(m_state->tab())) m_state->setTab(visible.first());
}

void NotchWindowController::toggle() {
    // A notch opened this way stays open until toggled again.
    if (m_state->isExpanded()) {
        m_state->setPinned(false);
        m_state->close();
        return;
    }
    CalendarService::shared().refresh(false);
    m_state->setPinned(true);
    m_state->setIsExpanded(true);
}

void NotchWindowController::openAssistant(double hold) {
    m_state->setFileDrag(false);
    m_state->setTab(WidgetStore::shared()
                        .tabContaining(NookWidget::Kind::Assistant)
                        .value_or(NotchTab::Tab::Ai));
    m_state->setHoldOpenUntil(Platform::get<Clock>().now().addMSecs(qint64(hold * 1000)));
    if (m_state->isExpanded()) return;
    CalendarService::shared().refresh(false);
    m_state->setIsExpanded(true);
}

void NotchWindowController::openCalendarRequested() {
    if (!m_screen.frame.contains(Platform::get<Mouse>().location())) return;
    const WidgetStore& store = WidgetStore::shared();
    auto tab = store.tabContaining(NookWidget::Kind::Agenda);
    if (!tab) tab = store.tabContaining(NookWidget::Kind::Calendar);
    m_state->setTab(tab.value_or(NotchTab::Tab::Calendar));
    m_state->setHoldOpenUntil(Platform::get<Clock>().now().addSecs(kCalendarHold));
    m_state->setIsExpanded(true);
}

void NotchWindowController::replayOpening() {
    if (!m_state->isExpanded() || m_replaying) return;
    const bool pinned = m_state->pinned();
    const double openingTime = NotchState::openingTime();
    m_replaying = true;
    m_state->setPinned(true);
    m_state->close();
    Clock& clock = Platform::get<Clock>();
    clock.after(NotchState::closeTime() + kReplayCloseExtra, this,
                [this, pinned, openingTime, &clock] {
                    m_state->setIsExpanded(true);
                    clock.after(openingTime + kReplayOpenExtra, this, [this, pinned] {
                        m_state->setPinned(pinned);
                        m_replaying = false;
                    });
                });
}

void NotchWindowController::frontApplicationChanged() {
    m_pinning->frontApplicationChanged();
}

void NotchWindowController::tearDown() {
    m_stopped = true;
    delete m_timer;
    delete m_nudge;
    delete m_collapseWork;
    GlobalMouseMonitor& mouse = Platform::get<GlobalMouseMonitor>();
    if (m_resting) mouse.releaseMotion();
    m_resting = false;
    disconnect(&mouse, nullptr, this, nullptr);
    m_panel->close();
}

// The main loop: tick and what it calls.
MouseSnapshot NotchWindowController::snapshot() const {
    const Mouse::Reading mouse = Platform::get<Mouse>().read();
    const DragPasteboard& drag = Platform::get<DragPasteboard>();
    return {mouse.location,
            mouse.buttons,
            drag.changeCount(),
            drag.canReadFileURLs(),
            m_panel->isTypingTarget(),
            Platform::get<Clock>().now()};
}

void NotchWindowController::tick() {
    tick(snapshot());
}

void NotchWindowController::tick(const MouseSnapshot& input) {
    // The pointer that came near may open the notch or arm a side lobe below.
    if (!outlineStill(input)) m_panel->setResting(false);
    if (m_replaying) return;
    const bool down = input.leftDown();
    m_widthBroadcast.broadcastCollapsedWidth(
        NotchSizes(*m_state).collapsedSize(NotchInputs::collapsedMode()).width());
    updateSideLobes(input);
    const QRectF rect = m_lobes->lobeAdjustedRect(hotRect());
    const bool inside = rect.contains(input.mouse);
    m_pinning->miniStep(input, inside);

    // The panel just shrank (a smaller tab) and left the mouse outside: it
    // must not collapse under the mouse. It holds open while the mouse rests
    // where the larger panel left it, and for the hold's time once it moves.
    if (m_state->isExpanded() && m_lastRect && *m_lastRect != rect &&
        m_lastRect->contains(input.mouse) && !inside)
        m_leftBehindAt = input.mouse;
    else if (m_leftBehindAt && (inside || !m_state->isExpanded() ||
                                (input.mouse - *m_leftBehindAt).manhattanLength() > kRestTolerance))
        m_leftBehindAt.reset();
    if (m_leftBehindAt) m_state->setHoldOpenUntil(input.now.addMSecs(qint64(kShrinkHold * 1000)));
    m_lastRect = m_state->isExpanded() ? std::optional(rect) : std::nullopt;

    trackPress(input, inside);
    trackFileDrag(input, inside);

    if (m_state->systemIsland() && !m_state->isExpanded()) {
        systemIslandStep(input);
        return;
    }
    m_hoverSince.reset();
    // The open system island takes the mouse only on the island itself; the
    // menu bar above it merely keeps it open.
    m_panel->setMouseArea(m_state->systemIsland() ? baseRect() : rect);
    // Folded for a chooser: the pointer over it neither opens nor closes it.
    if (ShownChoosers::shared().any()) return;

    if (!inside) {
        if (m_state->isExpanded() && !m_collapseWork && !keepOpen(input)) scheduleCollapse();
        return;
    }
    delete m_collapseWork;
    m_state->cancelClose();
    if (m_state->isExpanded()) return;
    if (down) {
        // A press that began inside is the notch's own, as for the file drag.
        if (!m_pressBeganInside && newFileDrag(input)) {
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
                     {m_panel->frame(), m_screen.frame.center().x(), currentSize().width(),
                      m_screen.frame.top(), notch.height()},
                     input.now);
    m_lobeMask.step(input.now);
}

void NotchWindowController::trackPress(const MouseSnapshot& input, bool inside) {
    const bool down = input.leftDown();
    if (down && !m_wasPressed) m_pressBeganInside = inside;
    if (!down) {
        m_pressBeganInside = false;
        if (m_wasPressed || m_idleDragChangeCount == 0)
            m_idleDragChangeCount = input.dragChangeCount;
    }
    m_wasPressed = down;
}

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
    if (!m_state->fileDrag() || m_state->sendChoosing() || Settings::debugFileDrag.value()) return;
    if (!m_releasedAt) m_releasedAt = input.now;
    if (secondsBetween(*m_releasedAt, input.now) > kReleaseGrace) {
        m_state->setFileDrag(false);
        m_releasedAt.reset();
    }
}

void NotchWindowController::systemIslandStep(const MouseSnapshot& input) {
    const QRectF base = baseRect();
    const bool hit = NotchInputs::shownActivity().has_value() && base.contains(input.mouse);
    m_panel->setMouseArea(NotchInputs::shownActivity() ? base : QRectF());
    const double midX = m_screen.frame.center().x();
    const QRectF strip(midX - kIslandStripWidth / 2, m_screen.frame.top(), kIslandStripWidth,
                       m_state->menuBarHeight());
    if (!hit && !strip.adjusted(-10, -4, 10, 4).contains(input.mouse)) {
        m_hoverSince.reset();
        return;
    }
    if (input.leftDown()) {
        if (newFileDrag(input)) {
            m_state->setTab(WidgetStore::shared().dropTarget());
            m_state->setFileDrag(true);
            open(!m_state->fileDrag());
        }
        return;
    }
    if (!Settings::openOnHover.value()) return;
    if (!m_hoverSince) m_hoverSince = input.now;
    if (secondsBetween(*m_hoverSince, input.now) > kIslandDwell) {
        m_hoverSince.reset();
        open(!m_state->fileDrag());
    }
}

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
    return base.united(strip);
}

bool NotchWindowController::keepOpen(const MouseSnapshot& input) const {
    const auto hold = m_state->holdOpenUntil();
    return m_state->pinned() || m_state->dropTargeted() || m_state->sendChoosing() || m_replaying ||
           menuTracking() || m_pinning->companionPinHolds() || (hold && input.now < *hold) ||
           (m_wasPressed && m_pressBeganInside) ||
           (input.typing && secondsBetween(m_lastKeyPress, input.now) < kTypingWindow);
}

bool NotchWindowController::hoverBlocked(const QPointF& mouse) const {
    if (!Settings::openOnHover.value()) return true;
    // The right of the cut-out is left to the privacy pill and the pet.
    const bool rightOfNotch =
        mouse.x() > m_screen.frame.center().x() + m_state->notchSize().width() / 2;
    const NotchState::CollapsedMode mode = NotchInputs::collapsedMode();
    if (mode == NotchState::CollapsedMode::Privacy && rightOfNotch) return true;
    if (mode == NotchState::CollapsedMode::Idle && NotchPet::kindInNotch() && rightOfNotch)
        return true;
    if (ReminderCenter::shared().current()) return true;
    if (QuickTranslation::shared().visible()) return true;
    return carriesCard(NotchInputs::shownActivity());
}

void NotchWindowController::open(bool automaticTabs) {
    if (Settings::haptics.value()) Platform::get<Haptics>().perform(Haptics::Pattern::Alignment);
    CalendarService::shared().refresh(false);
    if (automaticTabs) {
        AssistantModel::shared().autoTranslateOnOpen(*m_state);
        for (CompanionBridge* bridge : CompanionPinning::companions()) bridge->autoTab(*m_state);
    }
    m_state->setIsExpanded(true);
}

void NotchWindowController::yieldToChoosers() {
    if (ShownChoosers::shared().any()) {
        // A pinned notch stays where the user put it.
        if (!m_state->isExpanded() || m_state->pinned()) return;
        m_yieldedToChooser = true;
        delete m_collapseWork;
        m_state->close();
    } else if (std::exchange(m_yieldedToChooser, false) && !m_state->isExpanded() && keepOpen()) {
        // What the chooser was for goes on in the panel: the question of
        // copying or moving a drop into the chosen folder.
        open(false);
    }
    nudge();
}

void NotchWindowController::scheduleCollapse() {
    delete m_collapseWork;
    m_collapseWork = Platform::get<Clock>().after(kCollapseDelay, this, [this] {
        m_collapseWork = nullptr;
        collapseIfStillOutside();
    });
}

void NotchWindowController::collapseIfStillOutside() {
    const MouseSnapshot input = snapshot();
    if (!m_state->isExpanded() || m_state->closing() || keepOpen(input) ||
        hotRect().contains(input.mouse))
        return;
    m_state->close();
}

void NotchWindowController::globalMouseDown(quint64 time) {
    // Every press is heard here, also one that reached the panel. By now the
    // panel may have handled it and shrunk (a click on a smaller tab),
    // leaving the mouse outside: a press the panel took is never a click in
    // another application.
    if (time != 0 && time == m_panel->lastPressTime()) return;
    if (!m_state->isExpanded() || m_state->closing() || m_state->pinned() ||
        m_state->sendChoosing() || m_replaying || menuTracking() ||
        hotRect().contains(Platform::get<Mouse>().location()))
        return;
    if (m_pinning->companionPinHolds()) {
        m_state->setEditorsMini(true);
        return;
    }
    delete m_collapseWork;
    m_state->close();
}

void NotchWindowController::keyDownSeen() {
    m_lastKeyPress = Platform::get<Clock>().now();
}

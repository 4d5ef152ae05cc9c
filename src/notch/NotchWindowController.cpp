#include "notch/NotchWindowController.h"

#include <QQuickItem>

#include "activities/ActivityCenter.h"
#include "calendar/CalendarService.h"
#include "notch/CompanionPinning.h"
#include "notch/MenuTracker.h"
#include "notch/NotchPanel.h"
#include "notch/SideLobes.h"
#include "platform/Clock.h"
#include "platform/DragPasteboard.h"
#include "platform/GlobalMouseMonitor.h"
#include "platform/Mouse.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "widgets/ClipboardService.h"
#include "widgets/WidgetStore.h"

namespace {

constexpr double kTickInterval = 1.0 / 30;
constexpr double kTickTolerance = 0.01;
constexpr double kCalendarHold = 3;
constexpr double kReplayCloseExtra = 0.4;
constexpr double kReplayOpenExtra = 0.9;

}  // namespace

NotchWindowController::NotchWindowController(const ScreenInfo& screen)
    : m_screen(screen),
      m_state(std::make_unique<NotchState>(NotchState::geometryFor(
          screen, Platform::get<UserDefaults>().stringValue("cutoutStyle", "auto")))),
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
    // A widget tab's panel is as wide as its board.
    connect(&WidgetStore::shared(), &WidgetStore::layoutsChanged, this,
            &NotchWindowController::layoutPanel);
    connect(&ClipboardService::shared(), &ClipboardService::itemsChanged, this,
            &NotchWindowController::layoutPanel);
    connect(&ActivityCenter::shared(), &ActivityCenter::currentChanged, this, [this] {
        layoutPanel();
        m_pinning->activityChanged(ActivityCenter::shared().current());
    });
    // A root view that failed to load leaves an empty panel, not a crash.
    if (QQuickItem* root = m_panel->rootObject())
        root->setProperty("notchState", QVariant::fromValue(m_state.get()));
    layoutPanel();
    m_panel->show();
    applyDeveloperSwitches();
    observeRequests();
    m_timer = Platform::get<Clock>().every(kTickInterval, kTickTolerance, this, [this] { tick(); });
}

NotchWindowController::~NotchWindowController() {
    tearDown();
}

QSizeF NotchWindowController::currentSize() const {
    return m_state->isExpanded() ? m_state->expandedSize()
                                 : m_state->collapsedSize(NotchState::collapsedMode());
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
    const QSizeF panel = m_state->panelSize();
    m_panel->place(QRectF(m_screen.frame.center().x() - panel.width() / 2, m_screen.frame.top(),
                          panel.width(), panel.height())
                       .intersected(m_screen.frame));
}

void NotchWindowController::applyDeveloperSwitches() {
    UserDefaults& defaults = Platform::get<UserDefaults>();
    if (!defaults.boolValue("debugExpanded")) return;
    m_state->setPinned(true);
    m_state->setIsExpanded(true);
    m_state->setEditingNook(defaults.boolValue("debugEditNook"));
    m_state->setFileDrag(defaults.boolValue("debugFileDrag"));
    const bool tabs = defaults.boolValue("debugTabs");
    m_state->setTabsRevealed(tabs);
    m_state->setEditorsMini(defaults.boolValue("debugMini"));
    const QString tab = defaults.stringValue("debugTab");
    m_state->setEditingNook(m_state->editingNook() || (tabs && tab == "nook"));
    if (auto named = NotchState::tabFromRawValue(tab)) m_state->setTab(*named);
}

void NotchWindowController::observeRequests() {
    NotificationCenter& center = Platform::get<NotificationCenter>();
    center.addObserver("BrimletOpenCalendar", this,
                       [this](const Notification&) { openCalendarRequested(); });
    center.addObserver("BrimletReplayAnimation", this,
                       [this](const Notification&) { replayOpening(); });
    connect(&Platform::get<GlobalMouseMonitor>(), &GlobalMouseMonitor::mouseDown, this,
            &NotchWindowController::globalMouseDown);
    connect(m_panel.get(), &NotchPanel::keyPressed, this, &NotchWindowController::keyDownSeen);
}

bool NotchWindowController::menuTracking() const {
    return MenuTracker::shared().tracking();
}

void NotchWindowController::giveUpKeyStatus() {
    m_panel->resignKey();
}

void NotchWindowController::toggle() {
    // A notch opened this way stays open until toggled again.
    if (m_state->isExpanded()) {
        m_state->setPinned(false);
        m_state->close();
        giveUpKeyStatus();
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
                        .value_or(NotchState::Tab::Ai));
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
    m_state->setTab(tab.value_or(NotchState::Tab::Calendar));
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
    delete m_timer;
    delete m_collapseWork;
    disconnect(&Platform::get<GlobalMouseMonitor>(), nullptr, this, nullptr);
    m_panel->close();
}

/*
 * Carries out the start-up steps and then routes events to the notch windows. Screen changes and a
 * new cut-out style rebuild the controllers, which this object owns; wake-ups and space changes
 * just raise the panels again. The hot key, the status menu and texts from other programs act on
 * the controller under the mouse or on shared services. The controller list may be empty, so each
 * use of it has to cope with that.
 */
#include "app/AppDelegate.h"

#include <QPointer>

#include "app/AboutWindow.h"
#include "app/HotKey.h"
#include "app/StartupSequence.h"
#include "app/StatusMenu.h"
#include "assistant/QuickTranslation.h"
#include "companions/common/FrontChanged.h"
#include "core/AppLifecycle.h"
#include "core/AppLog.h"
#include "core/Settings.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "platform/Clock.h"
#include "platform/Mouse.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/ServicesProvider.h"
#include "platform/SessionEvents.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsWindow.h"

namespace {

constexpr double kReplayDelay = 2.0;
// Seconds the assistant is held open after a summarise request.
constexpr double kAssistantHold = 15.0;

// Frame, top inset and the width left of a cut-out: a screen whose text
// changes gets a fresh controller. Only equality within one run matters.
QString screenSignature(const ScreenInfo& screen) {
    // A frame at 0,0 of 1512 by 982 with an inset of 32 and 650 left of the cut-out gives
    // "0,0,1512,982|32|650".
    const QRectF& f = screen.frame;
    return QString("%1,%2,%3,%4|%5|%6")
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(screen.safeAreaTopInset)
        .arg(screen.auxiliaryTopLeftWidth);
}

}  // namespace

AppDelegate::AppDelegate() = default;
// Defined here, where the types held by unique_ptr are complete; the header only declares them
// forward.
AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
    if (m_launched) return;
    // Set before the sequence runs, so a nested call cannot start it twice.
    m_launched = true;
    m_startup = std::make_unique<StartupSequence>(*this);
    m_startup->run();
}

void AppDelegate::registerDefaults() {
    Platform::get<UserDefaults>().registerDefaults(Settings::registeredDefaults());
}

// Compares the screens with the controllers at hand and moves the matching ones over, so an
// unchanged screen keeps its open notch and state. The list is empty until the new one is
// complete.
void AppDelegate::rebuildWindows() {
    std::vector<std::unique_ptr<NotchWindowController>> pool = std::move(m_controllers);
    std::vector<std::unique_ptr<NotchWindowController>> fresh;
    QList<std::pair<int, QRectF>> areas;
    for (const ScreenInfo& screen : Platform::get<Screens>().screens()) {
        // Mirrored monitors show one screen area: one notch for it, on the
        // first of them (the primary when it is one). Separate X screens all
        // start at 0,0 and are never mirrors of each other.
        const std::pair<int, QRectF> area{screen.virtualDesktop, screen.frame};
        if (areas.contains(area)) continue;
        areas.append(area);
        const QString signature = screenSignature(screen);
        // The id alone is not enough: the same monitor at a new resolution has another signature
        // and gets a new controller.
        auto reused = std::find_if(pool.begin(), pool.end(), [&](const auto& controller) {
            return controller->screen().displayId == screen.displayId &&
                   screenSignature(controller->screen()) == signature;
        });
        if (reused != pool.end()) {
            fresh.push_back(std::move(*reused));
            // The moved-from entry is null and must leave the pool, or the next search would
            // dereference it.
            pool.erase(reused);
        } else {
            fresh.push_back(std::make_unique<NotchWindowController>(screen));
        }
    }
    pool.clear();  // tears down the controllers of screens that went away
    m_controllers = std::move(fresh);
    // Runs for reused controllers too, so watch() is called again with states it has already been
    // given.
    for (const auto& controller : m_controllers) m_memoryRelease.watch(controller->state());
    orderPanelsFront();
}

// Emptying the list first leaves rebuildWindows() nothing to reuse, so even unchanged screens get
// new windows.
void AppDelegate::rebuildAllWindows() {
    m_controllers.clear();
    rebuildWindows();
    // Without a screen there is no notch, and the settings stay closed.
    if (!m_controllers.empty()) showSettings();
}

void AppDelegate::orderPanelsFront() {
    for (const auto& controller : m_controllers) controller->panel()->raise();
}

void AppDelegate::buildStatusItem() {
    m_statusMenu = std::make_unique<StatusMenu>(this);
}

void AppDelegate::scheduleReplayAnimation() {
    // Passing this as context ties the delayed call to the delegate's lifetime.
    Platform::get<Clock>().after(kReplayDelay, this, [] {
        Platform::get<NotificationCenter>().post("BrimletReplayAnimation");
    });
}

void AppDelegate::observeFrontChanged() {
    Platform::get<NotificationCenter>().addObserver(
        frontChangedNotification, this, [this](const Notification&) { frontApplicationChanged(); });
}

void AppDelegate::frontApplicationChanged() {
    for (const auto& controller : m_controllers) controller->frontApplicationChanged();
}

void AppDelegate::observeSystem() {
    connect(&Platform::get<Screens>(), &Screens::changed, this, &AppDelegate::rebuildWindows);
    // A new cut-out style, chosen in the settings or written by another
    // program: windows of the new shape, once for changes made together, on
    // a later turn, since the rebuild tears down the notch that may hold the
    // view that changed it.
    Settings::cutoutStyle.onChange(this, [this] {
        // Three changes in one turn queue one rebuild; the first sets the flag and the others
        // return here.
        if (m_rebuildPending) return;
        m_rebuildPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the rebuild, so a change made during it queues another one.
                m_rebuildPending = false;
                rebuildAllWindows();
            },
            Qt::QueuedConnection);
    });
    const SessionEvents& session = Platform::get<SessionEvents>();
    // Raising is enough here, as the set of screens has its own signal above.
    connect(&session, &SessionEvents::didWake, this, &AppDelegate::orderPanelsFront);
    connect(&session, &SessionEvents::activeSpaceChanged, this, &AppDelegate::orderPanelsFront);
}

// The first controller whose frame holds the point wins. A mouse outside all frames, as on a
// screen without a notch of its own, falls back to the first controller; nullptr means there are
// none.
NotchWindowController* AppDelegate::controllerUnderMouse() const {
    if (m_controllers.empty()) return nullptr;
    const QPointF mouse = Platform::get<Mouse>().location();
    for (const auto& controller : m_controllers)
        if (controller->screen().frame.contains(mouse)) return controller.get();
    return m_controllers.front().get();
}

void AppDelegate::installHotKey() {
    // The callback is kept by the shared hot key and may outlive this object, so it holds a
    // guarded pointer that turns null instead of dangling.
    QPointer<AppDelegate> self(this);
    HotKey::shared().install([self] {
        if (self) self->hotKeyPressed();
    });
}

void AppDelegate::becomeServicesProvider() {
    ServicesProvider& services = Platform::get<ServicesProvider>();
    // Connected before publishing, so a request that arrives at once finds its receiver.
    connect(&services, &ServicesProvider::requested, this, &AppDelegate::takeServiceText);
    // A failure costs just the entries in other programs; it is logged and start-up goes on.
    if (!services.publish())
        qCWarning(lcApp).noquote()
            << "Brimlet: tłumaczenie i streszczenie z innych programów są niedostępne";
}

void AppDelegate::takeServiceText(const QString& message, const QString& text) {
    if (text.trimmed().isEmpty()) return;
    const auto action = message == "translateInNotch"   ? AssistantModel::Action::Translate
                        : message == "summarizeInNotch" ? AssistantModel::Action::Summarize
                                                        : std::optional<AssistantModel::Action>();
    // An unknown message name ends here. Both branches of the choice above need the optional type,
    // so that no action is a possible result.
    if (!action) return;
    // The receivers trim the text themselves.
    QMetaObject::invokeMethod(
        this, [this, action, text] { runService(*action, text); }, Qt::QueuedConnection);
}

void AppDelegate::runService(AssistantModel::Action action, const QString& text) {
    if (action == AssistantModel::Action::Translate) {
        QuickTranslation::shared().translate(text);
        return;
    }
    // The action starts even when there is no controller to show it; the notch is opened
    // afterwards.
    AssistantModel::shared().runAction(text, action);
    if (NotchWindowController* controller = controllerUnderMouse())
        controller->openAssistant(kAssistantHold);
}

void AppDelegate::hotKeyPressed() {
    // Read at each press: switching it off silences the key without giving it up.
    if (!Settings::hotkey.value()) return;
    openPanel();
}

// Toggles, so a second call with the mouse on the same screen closes the notch again.
void AppDelegate::openPanel() {
    if (NotchWindowController* controller = controllerUnderMouse()) controller->toggle();
}

void AppDelegate::toggleLogin() {
    // A value means failure and is logged; success returns nothing.
    if (const auto error = toggleLoginItem())
        qCWarning(lcApp).noquote() << "Brimlet: logowanie –" << *error;
}

void AppDelegate::toggleGlass() {
    // Stored as the opposite of the current setting; whoever observes the setting applies it.
    Settings::glassStyle.set(!Settings::glassStyle.value());
}

void AppDelegate::showSettings() {
    SettingsWindow::show();
}

void AppDelegate::showAbout() {
    AboutWindow::show();
}

void AppDelegate::quitApp() {
    quitCompletely();
}

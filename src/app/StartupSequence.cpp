#include "app/StartupSequence.h"

#include <QPointer>
#include <QQmlComponent>

#include "activities/BatteryCenter.h"
#include "activities/BatteryService.h"
#include "activities/BluetoothService.h"
#include "activities/DeviceMonitor.h"
#include "activities/MediaKeyTap.h"
#include "activities/PrivacyMonitor.h"
#include "activities/ScreenshotWatcher.h"
#include "activities/VolumeService.h"
#include "app/AboutWindow.h"
#include "app/AppDelegate.h"
#include "app/FirstFrame.h"
#include "app/HangWatchdog.h"
#include "calendar/CalendarService.h"
#include "calendar/ReminderCenter.h"
#include "companions/browser/BrowserBridge.h"
#include "companions/common/FullScreenWatcher.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/ExportWatcher.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "core/AppLifecycle.h"
#include "core/FirstFrameHold.h"
#include "core/Settings.h"
#include "core/UpdateChecker.h"
#include "core/ViewEngine.h"
#include "drives/DriveMonitor.h"
#include "media/NowPlayingService.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "pet/PetDockBridge.h"
#include "platform/Platform.h"
#include "send/DownloadMonitor.h"
#include "settings/SettingsWindow.h"
#include "settings/WhatsNew.h"
#include "views/OpenViewsWarmUp.h"
#include "widgets/ClipboardService.h"

namespace {

// How long the steps after the windows wait for a notch that draws nothing.
constexpr double kFirstFrameFallback = 1.0;

// The long-lived services, each started once on its shared instance, in this
// order: full-screen watcher, pet exchange with the Dock application, now
// playing, calendar, reminders, clipboard history, privacy monitor,
// downloads, drives, USB devices and displays, screenshots, battery centre,
// Final Cut bridge, Pixelmator bridge, Logic and FL Studio bridge, office
// bridge, browser bridge, export watcher; then the power-source readings with
// a first battery reading, then the output volume.
std::vector<StartupStep> sharedServices() {
    return {
        {"FullScreenWatcher::start", [] { FullScreenWatcher::shared().start(); }},
        {"startPetDockBridge", [] { startPetDockBridge(); }},
        {"NowPlayingService::start", [] { NowPlayingService::shared().start(); }},
        {"CalendarService::start", [] { CalendarService::shared().start(); }},
        {"ReminderCenter::start", [] { ReminderCenter::shared().start(); }},
        {"ClipboardService::start", [] { ClipboardService::shared().start(); }},
        {"PrivacyMonitor::start", [] { PrivacyMonitor::shared().start(); }},
        {"DownloadMonitor::start", [] { DownloadMonitor::shared().start(); }},
        {"DriveMonitor::start", [] { DriveMonitor::shared().start(); }},
        {"DeviceMonitor::start", [] { DeviceMonitor::shared().start(); }},
        {"ScreenshotWatcher::start", [] { ScreenshotWatcher::shared().start(); }},
        {"BatteryCenter::start", [] { BatteryCenter::shared().start(); }},
        {"FinalCutBridge::start", [] { FinalCutBridge::shared().start(); }},
        {"PixelmatorBridge::start", [] { PixelmatorBridge::shared().start(); }},
        {"LogicBridge::start", [] { LogicBridge::shared().start(); }},
        {"WritersBridge::start", [] { WritersBridge::shared().start(); }},
        {"BrowserBridge::start", [] { BrowserBridge::shared().start(); }},
        {"ExportWatcher::start", [] { ExportWatcher::shared().start(); }},
        {"BatteryService::start", [] { BatteryService::shared().start(); }},
        {"VolumeService::start", [] { VolumeService::shared().start(); }},
    };
}

}  // namespace

StartupSequence::StartupSequence(AppDelegate& delegate) : m_delegate(delegate) {
    AppDelegate* d = &delegate;
    // The notch windows come right after the settings' defaults, the update
    // checker and the hang watchdog, which watches their making too; the
    // rest of the start follows their first frame, in its own order.
    m_steps = {
        {"registerDefaults", [d] { d->registerDefaults(); }},
        {"UpdateChecker::shared", [] { UpdateChecker::shared(); }},
        {"HangWatchdog::start", [] { HangWatchdog::start(); }},
        {"rebuildWindows", [d] { d->rebuildWindows(); }},
    };
    m_beforeFirstFrame = m_steps.size();
    m_steps.push_back({"registerLoginItemAndKeepAlive", [] { registerLoginItemAndKeepAlive(); }});
    for (StartupStep& step : sharedServices()) m_steps.push_back(std::move(step));
    const std::vector<StartupStep> entryPoints = {
        {"OpenViewsWarmUp::start", [] { OpenViewsWarmUp::start(); }},
        {"buildStatusItem", [d] { d->buildStatusItem(); }},
        {"AboutWindow::show", [] { AboutWindow::show(); }, {&Settings::debugAbout}},
        {"WhatsNew::checkOnLaunch", [] { WhatsNew::checkOnLaunch(); }},
        {"SettingsWindow::show", [] { SettingsWindow::show(); }, {&Settings::debugSettingsWindow}},
        {"BrimletReplayAnimation", [d] { d->scheduleReplayAnimation(); }, {&Settings::debugReplay}},
        {"installHotKey", [d] { d->installHotKey(); }},
        {"becomeServicesProvider", [d] { d->becomeServicesProvider(); }},
        {"observeFrontChanged", [d] { d->observeFrontChanged(); }},
        // Unless "debugExpanded": the Bluetooth service and, with
        // "activity.volume", the media-key tap.
        {"BluetoothService::start",
         [] { BluetoothService::shared().start(); },
         {},
         {&Settings::debugExpanded}},
        {"MediaKeyTap::start",
         [] { MediaKeyTap::shared().start(); },
         {&Settings::volumeActivities},
         {&Settings::debugExpanded}},
        {"observeSystem", [d] { d->observeSystem(); }},
    };
    m_steps.insert(m_steps.end(), entryPoints.begin(), entryPoints.end());
}

StartupSequence::~StartupSequence() = default;

bool StartupSequence::isDue(const StartupStep& step) const {
    for (const Setting<bool>* setting : step.whenOn)
        if (!setting->value()) return false;
    for (const Setting<bool>* setting : step.whenOff)
        if (setting->value()) return false;
    return true;
}

void StartupSequence::run(const std::function<void(const StartupStep&)>& perform) const {
    for (const StartupStep& step : m_steps)
        if (isDue(step)) perform(step);
}

void StartupSequence::run() {
    // The notch's view compiles on QML's loading thread while its window is
    // made and placed; the window then finds it compiled or nearly.
    QQmlEngine* engine = ViewEngine::shared();
    QPointer<QQmlComponent> notchView = new QQmlComponent(
        engine, ViewEngine::viewUrl("NotchRootView.qml"), QQmlComponent::Asynchronous, engine);
    FirstFrameHold::shared().hold();
    runSteps(0, m_beforeFirstFrame);
    delete notchView;
    QList<QQuickWindow*> panels;
    for (const auto& controller : m_delegate.controllers()) panels << controller->panel();
    m_firstFrame =
        std::make_unique<FirstFrame>(panels, kFirstFrameFallback, [this] { afterFirstFrame(); });
}

void StartupSequence::afterFirstFrame() const {
    // What the frame left out comes first: it is on the screen already.
    FirstFrameHold::shared().release();
    runSteps(m_beforeFirstFrame, m_steps.size());
}

void StartupSequence::runSteps(size_t from, size_t to) const {
    for (size_t i = from; i < to; ++i)
        if (isDue(m_steps[i])) m_steps[i].run();
}

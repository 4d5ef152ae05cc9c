#include "app/AppDelegate.h"

#include <QApplication>

#include "app/StatusMenu.h"
#include "notch/NotchWindowController.h"
#include "platform/Mouse.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/UserDefaults.h"

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
    registerDefaults();
    rebuildWindows();
    m_statusMenu = std::make_unique<StatusMenu>(this);
    connect(&Platform::get<Screens>(), &Screens::changed, this, &AppDelegate::rebuildWindows);
}

void AppDelegate::registerDefaults() {
    QVariantMap defaults;
    for (const char* key : {"glassStyle", "openOnHover", "haptics", "activity.battery",
                            "activity.bluetooth", "activity.volume", "feedbackSound", "hotkey"})
        defaults.insert(key, true);
    Platform::get<UserDefaults>().registerDefaults(defaults);
}

void AppDelegate::rebuildWindows() {
    m_controllers.clear();
    for (const ScreenInfo& screen : Platform::get<Screens>().screens())
        m_controllers.push_back(std::make_unique<NotchWindowController>(screen));
}

NotchWindowController* AppDelegate::controllerUnderMouse() const {
    if (m_controllers.empty()) return nullptr;
    const QPointF mouse = Platform::get<Mouse>().location();
    for (const auto& controller : m_controllers)
        if (controller->screen().frame.contains(mouse)) return controller.get();
    return m_controllers.front().get();
}

void AppDelegate::openPanel() {
    if (NotchWindowController* controller = controllerUnderMouse()) controller->toggle();
}

void AppDelegate::quitApp() { QApplication::quit(); }

/*
 * Starts, restarts and ends the application, and keeps its login item and keep-alive agent
 * registered. The user's choice about the login item is stored by toggleLoginItem() and honoured
 * by registerLoginItemAndKeepAlive(), so the two must use the same key. It also opens a weather
 * application, preferring one that handles a private link scheme.
 */
#include "app/AppLifecycle.h"

#include <QCoreApplication>
#include <QProcess>

#include "platform/LoginServices.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"

namespace {

constexpr const char* kLoginOptOut = "alwaysOn.loginOptOut";
constexpr const char* kSiblingWeather = "horavel://weather";
constexpr const char* kSystemWeather = "org.gnome.Weather";

}  // namespace

// The shell waits a second, which gives the running copy time to quit, and exec then replaces it
// with the application. True means the shell was started, not that the application came up.
bool startNewInstance(const QString& executable) {
    QProcess process;
    process.setProgram("/bin/sh");
    // The path reaches the script as $0, never as script text.
    process.setArguments(
        {"-c", "sleep 1; exec \"$0\"",
         executable.isEmpty() ? QCoreApplication::applicationFilePath() : executable});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the current environment, so the new instance sees the mark and this
    // process does not.
    environment.insert(kRelaunchVariable, "1");
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

void registerLoginItemAndKeepAlive() {
    LoginServices& services = Platform::get<LoginServices>();
    // The opt-out holds for the login item alone; the keep-alive agent below is registered
    // regardless.
    if (!Platform::get<UserDefaults>().boolValue(kLoginOptOut) &&
        services.mainApp().status() != ManagedService::Status::Enabled)
        services.mainApp().registerService();
    if (services.keepAliveAgent().status() != ManagedService::Status::Enabled)
        services.keepAliveAgent().registerService();
}

std::optional<QString> toggleLoginItem() {
    ManagedService& login = Platform::get<LoginServices>().mainApp();
    // Read before the change, as it decides both the direction and the value stored. Turning off
    // an enabled item stores true, turning it on again stores false.
    const bool turnOff = login.status() == ManagedService::Status::Enabled;
    // On an error the stored choice stays as it was, in line with the unchanged registration.
    if (auto error = turnOff ? login.unregisterService() : login.registerService()) return error;
    // Kept so that the next launch does not register again what the user
    // turned off.
    Platform::get<UserDefaults>().setValue(kLoginOptOut, turnOff);
    return std::nullopt;
}

// The agent stays unregistered until registerLoginItemAndKeepAlive() runs again.
void quitCompletely() {
    Platform::get<LoginServices>().keepAliveAgent().unregisterService();
    QCoreApplication::quit();
}

void relaunchApplication() {
    startNewInstance();
    // Queued, so the caller finishes its work before the application quits.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void openWeatherApp() {
    Workspace& workspace = Platform::get<Workspace>();
    const QUrl sibling(kSiblingWeather);
    // Asked first, since the link opens nothing without a handler; the system's weather
    // application is the fallback.
    if (workspace.applicationForUrl(sibling)) {
        workspace.openUrl(sibling);
        return;
    }
    workspace.launchApplication(kSystemWeather);
}

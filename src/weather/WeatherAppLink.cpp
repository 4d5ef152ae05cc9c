/*
 * Finds and opens a weather application, trying the sibling's URL before the desktop entries.
 * Nothing is remembered between calls, so an application installed later is found by the next
 * call.
 */
#include "weather/WeatherAppLink.h"

#include <QStringList>
#include <QUrl>

#include "platform/ApplicationDirectory.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"

namespace {

constexpr const char* kSiblingWeather = "horavel://weather";

// The desktops' weather applications, by desktop entry.
std::optional<InstalledApplication> desktopWeather() {
    return Platform::get<ApplicationDirectory>().firstInstalled(
        {QStringLiteral("org.gnome.Weather"), QStringLiteral("org.kde.kweather")});
}

bool hasSibling() {
    return Platform::get<Workspace>().applicationForUrl(QUrl(kSiblingWeather)).has_value();
}

}  // namespace

bool hasWeatherApp() {
    return hasSibling() || desktopWeather();
}

bool openWeatherApp() {
    Workspace& workspace = Platform::get<Workspace>();
    // A sibling that is found settles the result: if openUrl fails, the desktop entries are not
    // tried.
    if (hasSibling()) return workspace.openUrl(QUrl(kSiblingWeather));
    const auto app = desktopWeather();
    // An empty app ends the expression here, before its id is read.
    return app && workspace.launchApplication(app->id);
}

QString missingWeatherAppHelp() {
    return QString::fromUtf8(
        "Brak aplikacji pogody: zainstaluj gnome-weather albo kweather, by ją stąd otwierać");
}

#include "weather/WeatherAppLink.h"

#include <QUrl>

#include "platform/Platform.h"
#include "platform/Workspace.h"

namespace {

constexpr const char* kSiblingWeather = "horavel://weather";
constexpr const char* kSystemWeather = "org.gnome.Weather";

}  // namespace

void openWeatherApp() {
    Workspace& workspace = Platform::get<Workspace>();
    const QUrl sibling(kSiblingWeather);
    if (workspace.applicationForUrl(sibling)) {
        workspace.openUrl(sibling);
        return;
    }
    workspace.launchApplication(kSystemWeather);
}

/*
 * Tells the view what falls over the panel, working it out again on each read. fall() joins the
 * setting, reduced motion and the current snapshot, and kind, intensity and opacity all go through
 * it. No result is cached: the three connections just emit changed, which makes QML bindings read
 * again.
 */
#include "weather/PanelWeatherModel.h"

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/ReduceMotion.h"
#include "platform/UserDefaults.h"
#include "weather/WeatherService.h"

PanelWeatherModel::PanelWeatherModel(QObject* parent) : QObject(parent) {
    connect(&WeatherService::shared(), &WeatherService::snapshotChanged, this,
            &PanelWeatherModel::changed);
    connect(&Platform::get<ReduceMotion>(), &ReduceMotion::changed, this,
            &PanelWeatherModel::changed);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // These keys feed fall(); changes to other keys leave the bindings alone.
                if (Settings::panelWeather.is(key) || Settings::debugWeatherCode.is(key) ||
                    Settings::debugRain.is(key))
                    emit changed();
            });
}

bool PanelWeatherModel::enabled() {
    return Settings::panelWeather.value();
}

void PanelWeatherModel::setShown(bool shown) {
    if (shown == m_shown) return;
    // Stored before the refresh, so code that runs during it already sees the new state.
    m_shown = shown;
    // The service itself keeps to one forecast per 15 minutes.
    if (shown && enabled()) WeatherService::shared().refresh();
    emit shownChanged();
}

std::optional<Precipitation> PanelWeatherModel::fall() const {
    if (!enabled() || Platform::get<ReduceMotion>().isOn()) return {};
    return Precipitation::from(WeatherService::shared().snapshot());
}

QString PanelWeatherModel::kind() const {
    const auto p = fall();
    return p ? Precipitation::kindName(p->kind) : QString();
}

double PanelWeatherModel::intensity() const {
    const auto p = fall();
    return p ? p->intensity : 0;
}

double PanelWeatherModel::layerOpacity() const {
    const auto p = fall();
    // 0.6 is also the answer when nothing falls.
    return p && p->kind == Precipitation::Kind::snow ? 0.7 : 0.6;
}

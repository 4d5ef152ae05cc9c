/*
 * Tells from one stored pair of sun times whether a moment is night or twilight. The pair sits in
 * the registry under a private tag, and both questions read it through sunTimesOfDay, which drops
 * it when its local day is not the day asked about. Without a usable pair there is no twilight,
 * and night goes by the local hour.
 */
#include "weather/NaturalSky.h"

#include "platform/ServiceRegistry.h"

namespace {

struct SunTimesTag;
constexpr double kTwilightSeconds = 3000;

}  // namespace

std::optional<SunTimes> NaturalSky::forecastSunTimes() {
    return ServiceRegistry::state<SunTimesTag, std::optional<SunTimes>>();
}

void NaturalSky::setForecastSunTimes(const SunTimes& times) {
    ServiceRegistry::state<SunTimesTag, std::optional<SunTimes>>() = times;
}

std::optional<SunTimes> NaturalSky::sunTimesOfDay(const QDateTime& at) {
    const auto times = forecastSunTimes();
    if (!times || times->sunrise.toLocalTime().date() != at.toLocalTime().date()) return {};
    return times;
}

std::optional<NaturalSky::Twilight> NaturalSky::twilight(const QDateTime& at) {
    const auto times = sunTimesOfDay(at);
    if (!times) return {};
    const double toSunset = at.msecsTo(times->sunset) / 1000.0;
    // Depth rises towards sunset and falls after sunrise: 1500 seconds from either gives 0.5.
    if (toSunset > 0 && toSunset < kTwilightSeconds)
        return Twilight{Twilight::Phase::sunset, 1 - toSunset / kTwilightSeconds};
    const double sinceSunrise = times->sunrise.msecsTo(at) / 1000.0;
    if (sinceSunrise >= 0 && sinceSunrise < kTwilightSeconds)
        return Twilight{Twilight::Phase::sunrise, 1 - sinceSunrise / kTwilightSeconds};
    return {};
}

bool NaturalSky::isNight(const QDateTime& at) {
    // The moment of sunset already counts as night, the moment of sunrise as day.
    if (const auto times = sunTimesOfDay(at)) return at >= times->sunset || at < times->sunrise;
    const int hour = at.toLocalTime().time().hour();
    return hour < 6 || hour >= 19;
}

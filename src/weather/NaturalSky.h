#pragma once

#include <QDateTime>
#include <optional>

#include "weather/WeatherSnapshot.h"

// Day, night and twilight at the user's place, from today's forecast sun
// times when the weather service has them, else from the hour of the day.
class NaturalSky {
public:
    struct Twilight {
        enum class Phase { sunrise, sunset };
        Phase phase = Phase::sunrise;
        double depth = 0;  // 0 … 1
        bool operator==(const Twilight&) const = default;
    };

    // The 50 minutes before sunset and after sunrise of today's forecast.
    static std::optional<Twilight> twilight(const QDateTime& at);
    static bool isNight(const QDateTime& at);

    // Today's sunrise and sunset at the forecast's place, kept for the
    // process; only the weather service replaces it, never clears it.
    static std::optional<SunTimes> forecastSunTimes();
    static void setForecastSunTimes(const SunTimes& times);

private:
    // The stored pair when its sunrise falls on the local day of `at`.
    static std::optional<SunTimes> sunTimesOfDay(const QDateTime& at);
};

#pragma once

#include <QString>
#include <optional>

#include "weather/WeatherSnapshot.h"

// Falling weather: its kind, how heavy it is and its sideways drift.
struct Precipitation {
    enum class Kind { drizzle, rain, snow, storm };

    Kind kind = Kind::rain;
    double intensity = 0;  // 0.08 … 1
    double drift = 0;

    bool operator==(const Precipitation&) const = default;

    // The kind and base intensity of a WMO code, none for dry weather.
    static std::optional<Precipitation> forCode(qint64 code);
    // The forecast's falling weather; the developer switches "debugWeatherCode"
    // and "debugRain" stand in for its code and amount.
    static std::optional<Precipitation> from(const std::optional<WeatherSnapshot>& snapshot);

    // "drizzle", "rain", "snow" or "storm", as the views name the kinds.
    static QString kindName(Kind kind);
    static std::optional<Kind> kindNamed(const QString& name);
};

/*
 * Turns a forecast into a kind of falling weather and an intensity. from() picks the code,
 * forCode() maps it to a kind with a base intensity, and an amount, if there is one, then replaces
 * or caps that intensity. Drift stays at 0 on this path. An empty result means that nothing falls.
 */
#include "weather/Precipitation.h"

#include <algorithm>
#include <cmath>

#include "core/Settings.h"

namespace {

// Indexed by Kind, so the order must match the enum. kindNamed has the count of four written into
// its loop, so a new kind means changing all three places.
const char* const kKindNames[] = {"drizzle", "rain", "snow", "storm"};

}  // namespace

QString Precipitation::kindName(Kind kind) {
    return kKindNames[int(kind)];
}

std::optional<Precipitation::Kind> Precipitation::kindNamed(const QString& name) {
    for (int i = 0; i < 4; ++i)
        if (name == kKindNames[i]) return Kind(i);
    return {};
}

std::optional<Precipitation> Precipitation::forCode(qint64 code) {
    using K = Kind;
    switch (code) {
        case 51:
            return Precipitation{K::drizzle, 0.2};
        case 53:
            return Precipitation{K::drizzle, 0.35};
        case 55:
            return Precipitation{K::drizzle, 0.5};
        case 56:
            return Precipitation{K::drizzle, 0.2};
        case 57:
            return Precipitation{K::drizzle, 0.5};
        case 61:
            return Precipitation{K::rain, 0.3};
        case 63:
            return Precipitation{K::rain, 0.55};
        case 65:
            return Precipitation{K::rain, 0.85};
        case 66:
            return Precipitation{K::rain, 0.3};
        case 67:
            return Precipitation{K::rain, 0.85};
        case 80:
            return Precipitation{K::rain, 0.35};
        case 81:
            return Precipitation{K::rain, 0.6};
        case 82:
            return Precipitation{K::rain, 0.95};
        case 71:
            return Precipitation{K::snow, 0.3};
        case 73:
            return Precipitation{K::snow, 0.55};
        case 75:
            return Precipitation{K::snow, 0.85};
        case 77:
            return Precipitation{K::snow, 0.3};
        case 85:
            return Precipitation{K::snow, 0.3};
        case 86:
            return Precipitation{K::snow, 0.85};
        case 95:
            return Precipitation{K::storm, 0.75};
        case 96:
        case 97:
        case 98:
        case 99:
            return Precipitation{K::storm, 1.0};
        default:
            return {};
    }
}

std::optional<Precipitation> Precipitation::from(const std::optional<WeatherSnapshot>& snapshot) {
    qint64 code = Settings::debugWeatherCode.value();
    // A developer code of 1 or more wins, even without a snapshot; below 1 the forecast's code is
    // used.
    if (code < 1) {
        if (!snapshot) return {};
        code = snapshot->code;
    }
    auto base = forCode(code);
    if (!base) return {};
    double amount = 0;
    // The developer amount goes before the forecast's; with neither, the base intensity stands.
    if (const auto debugRain = Settings::debugRain.stored())
        amount = *debugRain;
    else if (snapshot && snapshot->precipitation)
        amount = *snapshot->precipitation;
    else
        return base;
    // A code that says precipitation with almost none measured stays light.
    if (amount > 0.05) {
        // Snow reaches full intensity at 3, the other kinds at 10. Rain of 2.5 gives 0.25 to the
        // power 0.6, about 0.44; rain of 0.06 would give about 0.046 and is raised to 0.08.
        const double d = base->kind == Kind::snow ? 3 : 10;
        base->intensity = std::clamp(std::pow(amount / d, 0.6), 0.08, 1.0);
    } else {
        // Code 65 with an amount of 0 drops from 0.85 to 0.15.
        base->intensity = std::min(base->intensity, 0.15);
    }
    return base;
}

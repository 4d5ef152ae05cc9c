#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One parsed forecast, as the weather views show it.
struct WeatherSnapshot {
    struct Hour {
        QDateTime id;  // start of the hour
        double temperature = 0;
        qint64 code = 0;
        bool isDay = false;
        bool operator==(const Hour&) const = default;
    };

    QString city;
    double temperature = 0;
    qint64 code = 0;  // WMO weather interpretation code
    bool isDay = false;
    double high = 0;
    double low = 0;
    QList<Hour> hours;  // at most 5
    std::optional<double> precipitation;
    double wind = 0;
    double windFrom = 0;  // degrees the wind comes from

    bool operator==(const WeatherSnapshot&) const = default;
};

// Sunrise and sunset of today at the forecast's place.
struct SunTimes {
    QDateTime sunrise;
    QDateTime sunset;
    bool operator==(const SunTimes&) const = default;
};

/*
 * Builds a forecast reply in memory and hands it out as JSON bytes, so that a test can change one
 * field and parse the result. The constructor fills `reply`, `set` edits it in place, and `json`
 * writes out what it holds at that moment, so a change made after `json` needs another call.
 */
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// A forecast reply in the service's format: hours from `firstHour` on, read
// in a zone one hour east of UTC. Tests change fields to break it.
struct ForecastFixture {
    explicit ForecastFixture(const QDateTime& firstHour, int hours = 8) {
        // The times are written without a zone, so they are first shifted to the place's clock:
        // 09:00 UTC is written as 10:00, and a reader needs `utc_offset_seconds` to get back.
        const QDateTime local = firstHour.toOffsetFromUtc(kOffset);
        QJsonArray times, temperatures, codes, days;
        for (int i = 0; i < hours; ++i) {
            times.append(local.addSecs(3600 * i).toString("yyyy-MM-dd'T'HH:mm"));
            temperatures.append(10.0 + i);
            // Even hours get code 3 and odd ones 61, so an expected value shows which hour it came
            // from.
            codes.append(i % 2 ? 61 : 3);
            days.append(1);
        }
        reply = QJsonObject{
            {"latitude", 52.25},
            {"utc_offset_seconds", kOffset},
            {"current", QJsonObject{{"temperature_2m", 21.5},
                                    {"weather_code", 63},
                                    {"is_day", 1},
                                    {"precipitation", 0.2},
                                    {"wind_speed_10m", 12.4},
                                    {"wind_direction_10m", 270}}},
            {"hourly", QJsonObject{{"time", times},
                                   {"temperature_2m", temperatures},
                                   {"weather_code", codes},
                                   {"is_day", days}}},
            {"daily",
             QJsonObject{
                 {"temperature_2m_max", QJsonArray{21.4, 19}},
                 {"temperature_2m_min", QJsonArray{12.6, 9}},
                 {"sunrise", QJsonArray{local.date().toString("yyyy-MM-dd") + "T07:40", "x"}},
                 {"sunset", QJsonArray{local.date().toString("yyyy-MM-dd") + "T15:25", "x"}}}},
        };
    }

    // Replaces `key` inside the object `section` ("" for the top level).
    ForecastFixture& set(const QString& section, const QString& key, const QJsonValue& value) {
        if (section.isEmpty()) {
            // An undefined value removes the key; a null one is stored as JSON null.
            value.isUndefined() ? reply.remove(key) : void(reply[key] = value);
            return *this;
        }
        // `toObject` gives a copy, so the changed section has to be put back into `reply`.
        QJsonObject inner = reply[section].toObject();
        value.isUndefined() ? inner.remove(key) : void(inner[key] = value);
        reply[section] = inner;
        return *this;
    }

    QByteArray json() const { return QJsonDocument(reply).toJson(QJsonDocument::Compact); }

    static constexpr int kOffset = 3600;
    QJsonObject reply;
};

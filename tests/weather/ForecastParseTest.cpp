/*
 * Checks the way from a forecast request to a snapshot: the URL that is asked for, the parsing of
 * the reply, and the symbol and text for a weather code. The parsing tests share one fixed `kNow`
 * and build their replies relative to it, which keeps the expected hours constant. Altered replies
 * run as a table: a row changes a fresh fixture, the fixture is parsed as JSON, and the row's
 * check looks at the result.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>
#include <functional>

#include "ForecastFixture.h"
#include "weather/WeatherCodes.h"
#include "weather/WeatherService.h"

namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(10, 30), Qt::UTC);  // 11:30 at the place

// `queryItems` keeps the order of the query, so comparing lists checks the order too.
QList<std::pair<QString, QString>> items(const QUrl& url) {
    return QUrlQuery(url).queryItems();
}

TEST(ForecastRequest, CarriesTheItemsInOrderWithTwoDecimals) {
    const QUrl url =
        WeatherService::forecastUrl(QUrl("https://forecast.test"), {-33.8688, -151.2093}, false);
    EXPECT_EQ(url.path(), "/v1/forecast");
    const QList<std::pair<QString, QString>> expected = {
        {"latitude", "-33.87"},
        {"longitude", "-151.21"},
        {"current",
         "temperature_2m,weather_code,is_day,precipitation,wind_speed_10m,wind_direction_10m"},
        {"hourly", "temperature_2m,weather_code,is_day"},
        {"daily", "temperature_2m_max,temperature_2m_min,sunrise,sunset"},
        {"timezone", "auto"},
        {"forecast_days", "2"}};
    EXPECT_EQ(items(url), expected);

    const auto us = items(WeatherService::forecastUrl(QUrl("https://f.test/"), {40.7, -74}, true));
    // The flag adds an eighth item after the seven above; without it no unit is sent.
    ASSERT_EQ(us.size(), 8);
    EXPECT_EQ(us.last(), (std::pair<QString, QString>{"temperature_unit", "fahrenheit"}));
    // A base with the `file` scheme gives an invalid URL, not a request for a local path.
    EXPECT_FALSE(WeatherService::forecastUrl(QUrl("file:///etc"), {0, 0}, false).isValid());
}

TEST(ForecastParse, AGoodReplyBecomesTheSnapshot) {
    // Hours from 10:00 at the place; at 11:30 the 10:00 hour is past.
    const ForecastFixture fixture(kNow.addSecs(-5400));
    const auto forecast = WeatherService::parse(fixture.json(), "Warszawa", kNow);
    ASSERT_TRUE(forecast);
    const WeatherSnapshot& s = forecast->snapshot;
    EXPECT_EQ(s.city, "Warszawa");
    EXPECT_EQ(s.temperature, 21.5);
    EXPECT_EQ(s.code, 63);
    EXPECT_TRUE(s.isDay);
    EXPECT_EQ(s.high, 21.4);
    EXPECT_EQ(s.low, 12.6);
    // The reply's 0.2 comes out four times as large: 0.2 × 4 = 0.8.
    EXPECT_DOUBLE_EQ(*s.precipitation, 0.8);
    EXPECT_EQ(s.wind, 12.4);
    EXPECT_EQ(s.windFrom, 270);
    // Seven of the fixture's eight hours are not past, yet the snapshot stops at five: 11:00 to
    // 15:00 at the place.
    ASSERT_EQ(s.hours.size(), 5);
    EXPECT_EQ(s.hours.first().id, kNow.addSecs(-1800));  // 11:00 at the place
    EXPECT_EQ(s.hours.last().id, kNow.addSecs(-1800 + 4 * 3600));
    // The second hour shown is 12:00, index 2 of the fixture: an even index has code 3, and 10.0 +
    // 2 gives 12.0.
    EXPECT_EQ(s.hours[1].code, 3);
    EXPECT_EQ(s.hours[1].temperature, 12.0);
    ASSERT_TRUE(forecast->sun);
    // The reply says 07:40 and 15:25 at the place, one hour ahead of UTC. The second day's
    // unreadable "x" does not spoil the pair.
    EXPECT_EQ(forecast->sun->sunrise, QDateTime(QDate(2026, 12, 16), QTime(6, 40), Qt::UTC));
    EXPECT_EQ(forecast->sun->sunset, QDateTime(QDate(2026, 12, 16), QTime(14, 25), Qt::UTC));
}

struct ParseCase {
    // Also becomes part of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    const char* name;
    std::function<void(ForecastFixture&)> change;
    // Gets an empty optional when the reply was refused, so a check that reads the snapshot
    // asserts on it first.
    std::function<void(const std::optional<WeatherService::Forecast>&)> check;
};

// googletest finds this by its name and argument type, and prints the row's name in place of its
// raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// For replies that must give no forecast at all, rather than one with gaps.
void unusable(const std::optional<WeatherService::Forecast>& f) {
    EXPECT_FALSE(f);
}

// A column of ones with a null at `index`: (1, 8) gives 1, null and then six more ones.
QJsonArray withNullAt(int index, int size) {
    QJsonArray values;
    for (int i = 0; i < size; ++i) values.append(i == index ? QJsonValue() : QJsonValue(1));
    return values;
}

class ForecastParseCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ForecastParseCases, Reads) {
    // Index 0 is 11:00 at the place, the hour running at `kNow`, so here the fixture's first entry
    // is already one that is shown.
    ForecastFixture fixture(kNow.addSecs(-1800));
    GetParam().change(fixture);
    GetParam().check(WeatherService::parse(fixture.json(), "X", kNow));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ForecastParseCases,
    ::testing::Values(
        ParseCase{"MissingCurrentTemperature",
                  [](ForecastFixture& f) { f.set("current", "temperature_2m", {}); }, unusable},
        ParseCase{"CodeOfTheWrongType",
                  [](ForecastFixture& f) { f.set("current", "weather_code", "61"); }, unusable},
        ParseCase{"FractionalCode",
                  [](ForecastFixture& f) { f.set("current", "weather_code", 61.5); }, unusable},
        ParseCase{"MissingDaily", [](ForecastFixture& f) { f.set("", "daily", {}); }, unusable},
        ParseCase{"NullInsideDailyMaximum",
                  [](ForecastFixture& f) {
                      // The null stands for the first day; the number for the second does not save
                      // the reply.
                      f.set("daily", "temperature_2m_max", QJsonArray{QJsonValue(), 3});
                  },
                  unusable},
        ParseCase{"EmptyDailyMaximum",
                  [](ForecastFixture& f) { f.set("daily", "temperature_2m_max", QJsonArray{}); },
                  unusable},
        ParseCase{"NullPrecipitationAndNoWind",
                  [](ForecastFixture& f) {
                      f.set("current", "precipitation", QJsonValue::Null);
                      f.set("current", "wind_speed_10m", {});
                      f.set("current", "wind_direction_10m", {});
                  },
                  [](const auto& f) {
                      ASSERT_TRUE(f);
                      // Precipitation without a value stays empty, so that unknown is not taken
                      // for a measured 0, while the wind falls back to 0.
                      EXPECT_FALSE(f->snapshot.precipitation);
                      EXPECT_EQ(f->snapshot.wind, 0);
                      EXPECT_EQ(f->snapshot.windFrom, 0);
                  }},
        ParseCase{"NullInsideHourlyDropsThatHourOnly",
                  [](ForecastFixture& f) { f.set("hourly", "temperature_2m", withNullAt(1, 8)); },
                  [](const auto& f) {
                      ASSERT_TRUE(f);
                      ASSERT_EQ(f->snapshot.hours.size(), 5);
                      EXPECT_EQ(f->snapshot.hours[0].id, kNow.addSecs(-1800));
                      // 12:00 at the place is left out and the later hours move up: entry 1 is
                      // 13:00, 5400 s after `kNow`. There are still five, as the fixture holds
                      // enough hours to fill the gap.
                      EXPECT_EQ(f->snapshot.hours[1].id, kNow.addSecs(-1800 + 2 * 3600));
                  }},
        ParseCase{"ShortDayColumnCutsTheHours",
                  [](ForecastFixture& f) {
                      // Three entries against eight in the other columns: the shortest column sets
                      // the number of hours.
                      f.set("hourly", "is_day", QJsonArray{1, 0, 1});
                  },
                  [](const auto& f) {
                      ASSERT_TRUE(f);
                      EXPECT_EQ(f->snapshot.hours.size(), 3);
                      EXPECT_FALSE(f->snapshot.hours[1].isDay);
                  }},
        ParseCase{"UnparsableHourIsSkipped",
                  [](ForecastFixture& f) {
                      QJsonObject hourly = f.reply["hourly"].toObject();
                      QJsonArray times = hourly["time"].toArray();
                      // Both `hourly` and `times` are copies, so the edit reaches the fixture
                      // through `set` alone.
                      times[0] = "soon";
                      f.set("hourly", "time", times);
                  },
                  [](const auto& f) {
                      ASSERT_TRUE(f);
                      EXPECT_EQ(f->snapshot.hours.first().id, kNow.addSecs(1800));
                  }},
        ParseCase{"NoSunsetKeepsNoSunPair",
                  [](ForecastFixture& f) { f.set("daily", "sunset", QJsonValue::Null); },
                  [](const auto& f) {
                      ASSERT_TRUE(f);
                      // One of the two sun times is not enough for a pair, but the rest of the
                      // forecast stays usable.
                      EXPECT_FALSE(f->sun);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForecastParse, WhatIsNotAForecastGivesNone) {
    // In turn: not JSON, an array at the top, an object without any section, and an empty body.
    for (const QByteArray& body :
         {QByteArray("<html>busy</html>"), QByteArray("[]"), QByteArray("{}"), QByteArray()})
        EXPECT_FALSE(WeatherService::parse(body, "X", kNow)) << body.constData();
}

TEST(WeatherCodes, SymbolsAndDescriptions) {
    struct Case {
        qint64 code;
        bool day;
        const char* symbol;
        const char* description;
    };
    // Code 0 stands here with both values of `day`: the symbol changes, the description does not,
    // as it is asked for by code alone. The codes 84, 100 and -1 get the same cloud and text as 3.
    const Case cases[] = {
        {0, true, "sun.max.fill", "Bezchmurnie"},
        {0, false, "moon.stars.fill", "Bezchmurnie"},
        {1, true, "cloud.sun.fill", "Przeważnie bezchmurnie"},
        {2, false, "cloud.moon.fill", "Częściowe zachmurzenie"},
        {3, false, "cloud.fill", "Pochmurno"},
        {48, true, "cloud.fog.fill", "Mgła"},
        {52, true, "cloud.drizzle.fill", "Mżawka"},
        {67, false, "cloud.rain.fill", "Deszcz"},
        {86, true, "cloud.snow.fill", "Śnieg"},
        {81, true, "cloud.heavyrain.fill", "Przelotny deszcz"},
        {99, false, "cloud.bolt.rain.fill", "Burza"},
        {84, true, "cloud.fill", "Pochmurno"},
        {100, true, "cloud.fill", "Pochmurno"},
        {-1, false, "cloud.fill", "Pochmurno"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeatherCodes::weatherSymbol(c.code, c.day), c.symbol) << c.code;
        EXPECT_EQ(WeatherCodes::weatherDescription(c.code), QString::fromUtf8(c.description))
            << c.code;
    }
}

}  // namespace

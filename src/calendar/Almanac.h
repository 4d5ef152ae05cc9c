#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <utility>

// The day facts printed on the calendar's paper page: name days, a weather
// saying, the zodiac sign, the day counter and the rise and set of the Sun
// and the Moon. Pure functions of a date (and a place), callable from any
// thread; the tables are built once, on first use.
namespace Almanac {

// Rise and set within one local day; either may be missing, and the set
// may come before the rise.
struct RiseSet {
    std::optional<QDateTime> rise;
    std::optional<QDateTime> set;
};

// Right ascension and declination, radians.
struct Equatorial {
    double rightAscension = 0;
    double declination = 0;
};

// Language code -> (day key "month-day" -> text).
using DayTable = QHash<QString, QHash<QString, QString>>;

// The first two letters of the user's first UI language ("en" when none).
QString languageCode();

// The name-day resource as read: empty for any other shape than
// {language: {day key: text}}.
DayTable parseNameDays(const QByteArray& json);
// The shipped name days, read once per process.
const DayTable& nameDayTable();

QString nameDay(const QDate& date);
QString nameDay(const QDate& date, const QString& language, const DayTable& table);
QString saying(const QDate& date);
QString saying(const QDate& date, const QString& language);
// The sign's glyph with the text-presentation selector, and its name.
std::pair<QString, QString> zodiac(const QDate& date);
std::pair<QString, QString> zodiac(const QDate& date, const QString& language);
// "74 + 291": the day of the year and the days left in it.
QString dayOfYearText(const QDate& date);

// The first crossings of the horizon altitude (degrees) within the local
// day of `date`; latitude north positive, longitude east positive.
RiseSet sunRiseSet(const QDate& date, double latitude, double longitude, double horizon);
RiseSet moonRiseSet(const QDate& date, double latitude, double longitude, double horizon);

// Low-precision positions; `days` counts from 2000-01-01 12:00 UTC.
Equatorial sunCoordinates(double days);
Equatorial moonCoordinates(double days);

}  // namespace Almanac

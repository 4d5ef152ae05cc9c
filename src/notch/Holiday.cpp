/*
 * Works out which holiday a date falls on in a given country and supplies its name, emoji and
 * colours. A request for the current holiday passes the on/off setting and the debug override,
 * then a one-entry cache, and only then the date rules. Those rules yield a text id, or an empty
 * one for an ordinary day, and the id is looked up in a fixed catalogue. Movable feasts come from
 * calendar conversion, weekday counting or Easter arithmetic, and one that cannot be computed
 * counts as not matching.
 */
#include "notch/Holiday.h"

#include <QCalendar>
#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QSet>

#include "core/IcuCalendar.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

// The name is the untranslated source text, a literal that lives as long as the program; make
// translates it.
struct CatalogueEntry {
    const char* name;
    QStringList symbols;
    QStringList particles;
    QList<QColor> colors;
};

QColor rgb(double r, double g, double b) {
    return QColor::fromRgbF(float(r), float(g), float(b));
}

// Built once, on first use. The keys must equal the ids holidayId returns: an id without an entry
// makes make return nothing, so the day would show no holiday.
const QHash<QString, CatalogueEntry>& catalogue() {
    static const QHash<QString, CatalogueEntry> entries = [] {
        // Shared by two ids, since the American and Canadian feasts differ in date but not in
        // looks; eid below serves its two feasts likewise.
        const CatalogueEntry thanksgiving{QT_TRANSLATE_NOOP("Holiday", "Święto Dziękczynienia"),
                                          {u"🦃"_qs, u"🥧"_qs, u"🌽"_qs, u"🍂"_qs},
                                          {u"🍂"_qs, u"🍁"_qs},
                                          {rgb(0.9, 0.5, 0.15), rgb(0.6, 0.3, 0.1)}};
        const CatalogueEntry eid{QT_TRANSLATE_NOOP("Holiday", "Id"),
                                 {u"🌙"_qs, u"🕌"_qs, u"✨"_qs, u"🌙"_qs},
                                 {u"✨"_qs, u"⭐\uFE0F"_qs},
                                 {rgb(0.15, 0.6, 0.4), rgb(0.95, 0.8, 0.35)}};
        return QHash<QString, CatalogueEntry>{
            {u"christmas"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Boże Narodzenie"),
              {u"🎄"_qs, u"🎅"_qs, u"🎁"_qs, u"⭐\uFE0F"_qs},
              {u"❄\uFE0F"_qs, u"✨"_qs},
              {rgb(0.85, 0.15, 0.2), rgb(0.1, 0.55, 0.3)}}},
            {u"newYear"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Nowy Rok"),
              {u"🎆"_qs, u"🥂"_qs, u"🎉"_qs, u"✨"_qs},
              {u"✨"_qs, u"🎉"_qs, u"⭐\uFE0F"_qs},
              {rgb(0.95, 0.78, 0.3), rgb(0.45, 0.3, 0.9)}}},
            {u"valentine"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Walentynki"),
              {u"❤\uFE0F"_qs, u"💌"_qs, u"🌹"_qs, u"💕"_qs},
              {u"❤\uFE0F"_qs, u"💕"_qs},
              {rgb(1.0, 0.35, 0.55), rgb(0.85, 0.1, 0.3)}}},
            {u"easter"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Wielkanoc"),
              {u"🐣"_qs, u"🥚"_qs, u"🌷"_qs, u"🐰"_qs},
              {u"🌸"_qs, u"🌼"_qs},
              {rgb(0.98, 0.85, 0.4), rgb(0.6, 0.85, 0.5)}}},
            {u"halloween"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Halloween"),
              {u"🎃"_qs, u"👻"_qs, u"🦇"_qs, u"🕸\uFE0F"_qs},
              {u"🦇"_qs, u"🍂"_qs},
              {rgb(1.0, 0.5, 0.1), rgb(0.45, 0.2, 0.6)}}},
            {u"thanksgiving"_qs, thanksgiving},
            {u"thanksgivingCA"_qs, thanksgiving},
            {u"independenceUS"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Dzień Niepodległości"),
              {u"🇺🇸"_qs, u"🎆"_qs, u"⭐\uFE0F"_qs, u"🎇"_qs},
              {u"⭐\uFE0F"_qs, u"✨"_qs},
              {rgb(0.2, 0.35, 0.85), rgb(0.85, 0.15, 0.2)}}},
            {u"canadaDay"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Dzień Kanady"),
              {u"🇨🇦"_qs, u"🍁"_qs, u"🎆"_qs, u"🍁"_qs},
              {u"🍁"_qs},
              {rgb(0.9, 0.1, 0.15), rgb(1.0, 1.0, 1.0)}}},
            {u"polandIndependence"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Święto Narodowe"),
              {u"🇵🇱"_qs, u"🤍"_qs, u"❤\uFE0F"_qs, u"🇵🇱"_qs},
              {u"🤍"_qs, u"❤\uFE0F"_qs},
              {rgb(0.95, 0.95, 0.95), rgb(0.86, 0.08, 0.24)}}},
            {u"bonfire"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Noc Ognisk"),
              {u"🎆"_qs, u"🔥"_qs, u"🎇"_qs, u"🔥"_qs},
              {u"✨"_qs, u"🔥"_qs},
              {rgb(1.0, 0.45, 0.1), rgb(0.6, 0.15, 0.6)}}},
            {u"stPatrick"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Dzień Świętego Patryka"),
              {u"☘\uFE0F"_qs, u"🍀"_qs, u"🌈"_qs, u"☘\uFE0F"_qs},
              {u"☘\uFE0F"_qs, u"🍀"_qs},
              {rgb(0.1, 0.7, 0.3), rgb(0.95, 0.75, 0.2)}}},
            {u"dayOfTheDead"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Dzień Zmarłych"),
              {u"💀"_qs, u"🌼"_qs, u"🕯\uFE0F"_qs, u"🌼"_qs},
              {u"🌼"_qs, u"✨"_qs},
              {rgb(1.0, 0.6, 0.1), rgb(0.75, 0.2, 0.6)}}},
            {u"lunarNewYear"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Księżycowy Nowy Rok"),
              {u"🧧"_qs, u"🏮"_qs, u"🐉"_qs, u"🎆"_qs},
              {u"🧧"_qs, u"✨"_qs},
              {rgb(0.9, 0.1, 0.1), rgb(1.0, 0.8, 0.2)}}},
            {u"ramadan"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Ramadan"),
              {u"🌙"_qs, u"🏮"_qs, u"✨"_qs, u"🌙"_qs},
              {u"✨"_qs, u"⭐\uFE0F"_qs},
              {rgb(0.2, 0.5, 0.45), rgb(0.9, 0.75, 0.35)}}},
            {u"eidFitr"_qs, eid},
            {u"eidAdha"_qs, eid},
            {u"hanukkah"_qs,
             {QT_TRANSLATE_NOOP("Holiday", "Chanuka"),
              {u"🕎"_qs, u"✨"_qs, u"🕯\uFE0F"_qs, u"✡\uFE0F"_qs},
              {u"✨"_qs},
              {rgb(0.2, 0.4, 0.95), rgb(0.85, 0.85, 0.95)}}},
        };
    }();
    return entries;
}

// Region codes, compared exactly (upper case).
const QSet<QString> islamicCountries{
    u"SA"_qs, u"AE"_qs, u"QA"_qs, u"KW"_qs, u"BH"_qs, u"OM"_qs, u"YE"_qs, u"EG"_qs, u"JO"_qs,
    u"MA"_qs, u"DZ"_qs, u"TN"_qs, u"LY"_qs, u"SD"_qs, u"TR"_qs, u"IR"_qs, u"IQ"_qs, u"SY"_qs,
    u"AF"_qs, u"PK"_qs, u"BD"_qs, u"ID"_qs, u"MY"_qs, u"BN"_qs, u"MV"_qs, u"SN"_qs, u"ML"_qs,
    u"NE"_qs, u"SO"_qs, u"MR"_qs, u"TJ"_qs, u"UZ"_qs, u"KG"_qs, u"TM"_qs, u"AZ"_qs, u"KZ"_qs,
    u"PS"_qs, u"DJ"_qs, u"KM"_qs, u"GM"_qs, u"GN"_qs};
// Wider than the Christmas list below: Greece, for one, takes its Easter from the Julian reckoning
// but its Christmas from the December rule.
const QSet<QString> orthodoxEasterCountries{u"GR"_qs, u"CY"_qs, u"RU"_qs, u"UA"_qs,
                                            u"BY"_qs, u"RS"_qs, u"ME"_qs, u"MK"_qs,
                                            u"BG"_qs, u"RO"_qs, u"GE"_qs, u"MD"_qs};
const QSet<QString> orthodoxChristmasCountries{u"RU"_qs, u"BY"_qs, u"RS"_qs,
                                               u"ME"_qs, u"MK"_qs, u"GE"_qs};
const QSet<QString> lunarNewYearCountries{u"CN"_qs, u"TW"_qs, u"HK"_qs, u"MO"_qs,
                                          u"SG"_qs, u"VN"_qs, u"KR"_qs, u"MY"_qs};
// An exclusion list: a country missing here gets an Easter, unless it is Israel or in
// islamicCountries. These countries still get the December Christmas.
const QSet<QString> noEasterCountries{u"CN"_qs, u"TW"_qs, u"HK"_qs, u"MO"_qs, u"JP"_qs,
                                      u"MN"_qs, u"TH"_qs, u"LA"_qs, u"KH"_qs, u"MM"_qs,
                                      u"VN"_qs, u"IN"_qs, u"NP"_qs, u"BT"_qs, u"LK"_qs};
const QSet<QString> halloweenCountries{u"US"_qs, u"CA"_qs, u"GB"_qs, u"IE"_qs, u"AU"_qs, u"NZ"_qs};
const QSet<QString> stPatrickCountries{u"IE"_qs, u"US"_qs, u"CA"_qs, u"GB"_qs, u"AU"_qs, u"NZ"_qs};

// The `ordinal`-th `weekday` (Monday 1 … Sunday 7) of a month.
QDate nthWeekday(int year, int month, int weekday, int ordinal) {
    const QDate first(year, month, 1);
    // Days from the 1st to the first such weekday; adding 7 keeps the remainder from going
    // negative. November 2024 starts on a Friday, so for Thursday (4 - 5 + 7) % 7 = 6 gives the
    // 7th, and ordinal 4 adds 21 days: the 28th.
    const int offset = (weekday - first.dayOfWeek() + 7) % 7;
    return first.addDays(offset + 7 * (ordinal - 1));
}

// Both bounds are inclusive and count days after the base date, negative ones before it: -1 to 3
// runs from the eve to the third day after.
bool within(const std::optional<QDate>& from, QDate day, int low, int high) {
    if (!from) return false;
    const qint64 distance = from->daysTo(day);
    return distance >= low && distance <= high;
}

// The first matching rule wins, so the order is the priority. In Singapore 14 February 2021 is
// lunarNewYear, two days after the new year of the 12th, and never reaches the valentine rule at
// the end.
QString holidayId(QDate day, const QString& country) {
    const int m = day.month();
    const int d = day.day();
    const bool islamic = islamicCountries.contains(country);
    const bool israel = country == u"IL";

    if ((m == 12 && d == 31) || (m == 1 && d == 1)) return u"newYear"_qs;

    if (islamic) {
        // Months count from 1, so 9 is Ramadan, 10 Shawwal and 12 Dhu al-Hijja. Days outside these
        // spans, or without a conversion, fall through to the rules below.
        if (const auto hijri = IcuCalendar::dayOf(IcuCalendar::Kind::IslamicUmmAlQura, day)) {
            if (hijri->month == 10 && hijri->day <= 3) return u"eidFitr"_qs;
            if (hijri->month == 12 && hijri->day >= 10 && hijri->day <= 13) return u"eidAdha"_qs;
            if (hijri->month == 9) return u"ramadan"_qs;
        }
    }
    if (israel) {
        if (const auto hebrew = IcuCalendar::dayOf(IcuCalendar::Kind::Hebrew, day)) {
            // Months count from Tishri, making 3 Kislev and 4 Tevet. The span crosses a month's
            // end, hence the two tests.
            if ((hebrew->month == 3 && hebrew->day >= 25) ||
                (hebrew->month == 4 && hebrew->day <= 2))
                return u"hanukkah"_qs;
        }
    }
    // The country is tested first because finding the new year can take up to 45 calendar
    // conversions. The day's own year is enough, as the whole span lies within January to early
    // March.
    if (lunarNewYearCountries.contains(country) &&
        within(Holiday::chineseNewYear(day.year()), day, -1, 3))
        return u"lunarNewYear"_qs;

    // A country in this list never reaches the December branch: 25 December in Russia matches no
    // Christmas rule, while 7 January does.
    if (orthodoxChristmasCountries.contains(country)) {
        if (m == 1 && d >= 5 && d <= 8) return u"christmas"_qs;
    } else if (!islamic && !israel && m == 12 && d >= 20 && d <= 26) {
        return u"christmas"_qs;
    }

    if (!islamic && !israel && !noEasterCountries.contains(country)) {
        const auto easter = orthodoxEasterCountries.contains(country)
                                ? Holiday::orthodoxEaster(day.year())
                                : Holiday::westernEaster(day.year());
        // Good Friday to Easter Monday: an Easter on 31 March covers 29 March to 1 April.
        if (within(easter, day, -2, 1)) return u"easter"_qs;
    }

    if (country == u"US") {
        // The eve counts too, so in 2024 this matches 27 and 28 November.
        if (within(nthWeekday(day.year(), 11, Qt::Thursday, 4), day, -1, 0))
            return u"thanksgiving"_qs;
        if (m == 7 && (d == 3 || d == 4)) return u"independenceUS"_qs;
    } else if (country == u"CA") {
        if (within(nthWeekday(day.year(), 10, Qt::Monday, 2), day, -1, 0))
            return u"thanksgivingCA"_qs;
        if (m == 7 && d == 1) return u"canadaDay"_qs;
    } else if (country == u"PL") {
        if ((m == 5 && d == 3) || (m == 11 && d == 11)) return u"polandIndependence"_qs;
    } else if (country == u"GB") {
        if (m == 11 && d == 5) return u"bonfire"_qs;
    } else if (country == u"MX") {
        if (m == 11 && (d == 1 || d == 2)) return u"dayOfTheDead"_qs;
    }

    // The country branches above return only on a match, so American, Canadian and British days
    // still come through here.
    if (stPatrickCountries.contains(country) && m == 3 && d == 17) return u"stPatrick"_qs;
    if (halloweenCountries.contains(country) && m == 10 && d >= 29) return u"halloween"_qs;
    // Israel is not excluded here, unlike in the Christmas and Easter rules.
    if (!islamic && m == 2 && d == 14) return u"valentine"_qs;
    return {};
}

// The one cached answer of `Holiday::current`, for one day and country.
struct CacheEntry {
    QDate day;
    QString country;
    // Empty for an ordinary day, so that answer is remembered as well and not worked out again.
    std::optional<Holiday> holiday;
};
std::optional<CacheEntry> cache;

}  // namespace

// The translation context has to match the one in the catalogue's QT_TRANSLATE_NOOP marks, or the
// lookup misses and the source text is shown.
std::optional<Holiday> Holiday::make(const QString& id) {
    const auto found = catalogue().constFind(id);
    if (found == catalogue().constEnd()) return std::nullopt;
    return Holiday{id, QCoreApplication::translate("Holiday", found->name), found->symbols,
                   found->particles, found->colors};
}

std::optional<Holiday> Holiday::current() {
    if (!Settings::holidays.value()) return std::nullopt;
    // The override skips date, country and cache, but not the on/off setting above. An id the
    // catalogue lacks gives no holiday.
    if (const auto debugId = Settings::debugHoliday.stored()) return make(*debugId);

    const QDateTime now = Platform::get<Clock>().now();
    const QDate today = now.toLocalTime().date();
    const QString country = countryCode();
    // Day and country are the whole key, so midnight or a changed country replaces the entry
    // without anyone clearing it.
    if (cache && cache->day == today && cache->country == country) return cache->holiday;
    cache = CacheEntry{today, country, forDate(now, country)};
    return cache->holiday;
}

// A stored code wins over the system locale, and the US is the last resort. The stored text is
// returned as it is, so "pl" in lower case would match no country rule.
QString Holiday::countryCode() {
    if (const auto stored = Settings::countryCode.stored()) return *stored;
    const QLocale locale;
    if (locale.territory() != QLocale::AnyTerritory)
        return QLocale::territoryToCode(locale.territory());
    return u"US"_qs;
}

// The day is taken in local time, so a UTC moment late in the evening may already belong to
// tomorrow's holiday.
std::optional<Holiday> Holiday::forDate(const QDateTime& date, const QString& country) {
    const QString id = holidayId(date.toLocalTime().date(), country);
    return id.isEmpty() ? std::nullopt : make(id);
}

std::optional<QDate> Holiday::chineseNewYear(int year) {
    const QDate start(year, 1, 15);
    if (!start.isValid()) return std::nullopt;
    // Tries 15 January to 28 February and takes the first day of the first Chinese month: in 2024,
    // k = 26 hits 10 February. A leap month repeats its number, so it is ruled out explicitly.
    for (int k = 0; k < 45; ++k) {
        const QDate day = start.addDays(k);
        const auto chinese = IcuCalendar::dayOf(IcuCalendar::Kind::Chinese, day);
        if (chinese && chinese->month == 1 && chinese->day == 1 && !chinese->leapMonth) return day;
    }
    return std::nullopt;
}

std::optional<QDate> Holiday::orthodoxEaster(int year) {
    // Meeus's Julian algorithm gives the Julian-calendar date; the calendar
    // conversion keeps the gap to the Gregorian calendar right in every
    // century (13 days only until 2099).
    const int a = year % 4;
    const int b = year % 7;
    const int c = year % 19;
    const int d = (19 * c + 15) % 30;
    // Days from the full moon on to Sunday, less one; the 34 keeps the sum positive, as d is at
    // most 29.
    const int e = (2 * a + 4 * b - d + 34) % 7;
    const int s = d + e + 114;
    // Dividing s by 31 gives the month, and the remainder is the day less one. For 2024, d = 25
    // and e = 6 make s = 145: month 4, day 22, the Julian 22 April, which is 5 May in the
    // Gregorian calendar.
    const QDate easter(year, s / 31, s % 31 + 1, QCalendar(QCalendar::System::Julian));
    if (!easter.isValid()) return std::nullopt;
    return easter;
}

// The Gregorian counterpart, using integer arithmetic throughout. For 2024, h = 4, l = 5 and m = 0
// make s = 123, so month 3 and day 30 + 1: 31 March.
std::optional<QDate> Holiday::westernEaster(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    // The 32 keeps the sum from going below zero, since h is at most 29 and k at most 3; a
    // negative remainder would give a wrong weekday step.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    // Becomes 1 in a few late years and takes a week off. In 1981, h = 29 and l = 6 give 456 / 451
    // = 1, moving Easter from 26 to 19 April.
    const int m = (a + 11 * h + 22 * l) / 451;
    const int s = h + l - 7 * m + 114;
    const QDate easter(year, s / 31, s % 31 + 1);
    if (!easter.isValid()) return std::nullopt;
    return easter;
}

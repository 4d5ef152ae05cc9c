/*
 * Checks which holiday is shown on which day and where. The catalogue tests look up holidays by
 * id, the date rule tests pass a date and a country code straight in, and the last tests go
 * through current() and countryCode(), which read the clock, the stored defaults and the default
 * locale. Those last tests therefore make a FakePlatform before anything else and steer it between
 * calls. Nearly all comparisons of a chosen holiday go through its id, with "none" standing for no
 * holiday.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "fakes/FakePlatform.h"
#include "notch/Holiday.h"
#include "platform/UserDefaults.h"

namespace {

// Midday in local time, far enough from both midnights that the date cannot be in doubt.
QDateTime noon(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(12, 0));
}

// Turns a missing holiday into text too, so that a failed expectation prints two readable ids
// instead of an empty optional.
std::string idOf(const std::optional<Holiday>& holiday) {
    return holiday ? holiday->id.toStdString() : std::string("none");
}

TEST(HolidayCatalogueTest, GivesEveryIdWithItsOwnEmojiAndColours) {
    const QStringList ids{
        "christmas",    "newYear",        "valentine",      "easter",       "halloween",
        "thanksgiving", "thanksgivingCA", "independenceUS", "canadaDay",    "polandIndependence",
        "bonfire",      "stPatrick",      "dayOfTheDead",   "lunarNewYear", "ramadan",
        "eidFitr",      "eidAdha",        "hanukkah"};
    // Guards the list above, not the catalogue: an id dropped from it by mistake would otherwise
    // go unnoticed.
    ASSERT_EQ(ids.size(), 18);
    for (const QString& id : ids) {
        const auto holiday = Holiday::make(id);
        // Stops here on an unknown id, since the lines below dereference the optional.
        ASSERT_TRUE(holiday) << id.toStdString();
        EXPECT_EQ(holiday->id, id);
        EXPECT_EQ(holiday->symbols.size(), 4) << id.toStdString();
        EXPECT_GE(holiday->particles.size(), 1);
        EXPECT_LE(holiday->particles.size(), 3);
        EXPECT_EQ(holiday->colors.size(), 2);
    }
    const auto christmas = Holiday::make("christmas");
    EXPECT_EQ(christmas->name, u"Boże Narodzenie"_qs);
    // The trailing U+FE0F asks for the coloured emoji form. It is part of the string, so a symbol
    // without it would compare as different.
    EXPECT_EQ(christmas->symbols[3], QString::fromUcs4(U"\u2B50\uFE0F"));
    EXPECT_EQ(christmas->particles[0], QString::fromUcs4(U"\u2744\uFE0F"));
    EXPECT_EQ(christmas->colors[0], QColor::fromRgbF(0.85f, 0.15f, 0.2f));
    // A flag is a pair of regional indicator letters, here U and S, and P and L below. Each lies
    // above U+FFFF and takes two QChars, so the number of characters is not the number of symbols.
    EXPECT_EQ(Holiday::make("independenceUS")->symbols[0],
              QString::fromUcs4(U"\U0001F1FA\U0001F1F8"));
    EXPECT_EQ(Holiday::make("polandIndependence")->symbols[0],
              QString::fromUcs4(U"\U0001F1F5\U0001F1F1"));
    EXPECT_EQ(Holiday::make("halloween")->symbols[3], QString::fromUcs4(U"\U0001F578\uFE0F"));
    EXPECT_EQ(Holiday::make("valentine")->symbols[1], QString::fromUcs4(U"\U0001F48C"));
}

TEST(HolidayCatalogueTest, SharedEntriesKeepTheAskedIdAndUnknownIdsGiveNone) {
    const auto us = Holiday::make("thanksgiving");
    const auto ca = Holiday::make("thanksgivingCA");
    EXPECT_EQ(ca->id, u"thanksgivingCA"_qs);
    EXPECT_EQ(ca->name, us->name);
    EXPECT_EQ(ca->symbols, us->symbols);
    EXPECT_EQ(ca->colors, us->colors);
    // Both optionals hold a value, so this compares the holidays themselves: the id alone is
    // enough to make them differ.
    EXPECT_FALSE(ca == us);
    EXPECT_EQ(Holiday::make("eidAdha")->name, u"Id"_qs);
    EXPECT_EQ(Holiday::make("eidAdha")->symbols, Holiday::make("eidFitr")->symbols);
    EXPECT_TRUE(*Holiday::make("easter") == *Holiday::make("easter"));

    // Ids are matched with their case, and an empty id is as unknown as any other.
    EXPECT_FALSE(Holiday::make("Christmas"));
    EXPECT_FALSE(Holiday::make("birthday"));
    EXPECT_FALSE(Holiday::make(""));
}

TEST(HolidayDateRulesTest, EasterAndLunarNewYearDays) {
    EXPECT_EQ(Holiday::westernEaster(2024), QDate(2024, 3, 31));
    // In 2025 both Easters fall on 20 April, so this year cannot tell the two rules apart; 2024
    // and 2101 can.
    EXPECT_EQ(Holiday::westernEaster(2025), QDate(2025, 4, 20));
    EXPECT_EQ(Holiday::westernEaster(2101), QDate(2101, 4, 17));
    EXPECT_EQ(Holiday::orthodoxEaster(2024), QDate(2024, 5, 5));
    EXPECT_EQ(Holiday::orthodoxEaster(2025), QDate(2025, 4, 20));
    // The Julian date is 9 April, and 13 days more give 22 April.
    EXPECT_EQ(Holiday::orthodoxEaster(1900), QDate(1900, 4, 22));
    // From 2100 on the Julian calendar is 14 days behind, not 13.
    EXPECT_EQ(Holiday::orthodoxEaster(2100), QDate(2100, 5, 2));
    // Julian 10 April plus 14 days. With 13 it would be 23 April, which is a Saturday.
    EXPECT_EQ(Holiday::orthodoxEaster(2101), QDate(2101, 4, 24));
    EXPECT_EQ(Holiday::chineseNewYear(2024), QDate(2024, 2, 10));
    EXPECT_EQ(Holiday::chineseNewYear(2025), QDate(2025, 1, 29));
    EXPECT_EQ(Holiday::chineseNewYear(2033), QDate(2033, 1, 31));  // a year with a leap month
}

// One expectation: the id that forDate should give at midday of the date, or "none", for a country
// code passed on exactly as written.
struct DateCase {
    QDate date;
    const char* country;
    const char* holiday;
};

// Many rows come in pairs, the last day a rule holds and the first day it does not, so a range
// that is off by one fails. Others sit where two rules meet and fix their order: on 14 February
// 2021 the lunar new year, on 12 February that year, still beats Valentine's Day, while in 2024
// its range ends on the 13th and Valentine's Day shows. The row for 21 April 2101 in RU catches a
// calendar shift of 13 days: Easter would fall on the 23rd and its Friday on the 21st.
const DateCase dateCases[] = {
    // New Year everywhere, also inside Ramadan and Hanukkah.
    DateCase{{2024, 12, 31}, "SA", "newYear"}, DateCase{{2025, 1, 1}, "IL", "newYear"},
    DateCase{{2030, 12, 31}, "SA", "newYear"}, DateCase{{2031, 1, 2}, "SA", "ramadan"},
    // Umm al-Qura months: Ramadan 1445 from 11 March 2024, Shawwal from 10 April.
    DateCase{{2024, 3, 11}, "SA", "ramadan"}, DateCase{{2024, 3, 10}, "SA", "none"},
    DateCase{{2024, 4, 10}, "SA", "eidFitr"}, DateCase{{2024, 4, 12}, "SA", "eidFitr"},
    DateCase{{2024, 4, 13}, "SA", "none"}, DateCase{{2024, 6, 16}, "SA", "eidAdha"},
    DateCase{{2024, 6, 19}, "SA", "eidAdha"}, DateCase{{2024, 6, 20}, "SA", "none"},
    DateCase{{2024, 12, 25}, "SA", "none"}, DateCase{{2025, 4, 20}, "SA", "none"},
    DateCase{{2024, 2, 14}, "SA", "none"},
    // Hebrew: 25 Kislev 5785 is 26 December 2024, 2 Tevet is 2 January.
    DateCase{{2024, 12, 25}, "IL", "none"}, DateCase{{2024, 12, 26}, "IL", "hanukkah"},
    DateCase{{2025, 1, 2}, "IL", "hanukkah"}, DateCase{{2025, 1, 3}, "IL", "none"},
    DateCase{{2024, 3, 31}, "IL", "none"}, DateCase{{2024, 2, 14}, "IL", "valentine"},
    // Chinese New Year: the day before to three days after.
    DateCase{{2024, 2, 9}, "CN", "lunarNewYear"}, DateCase{{2024, 2, 13}, "CN", "lunarNewYear"},
    DateCase{{2024, 2, 8}, "CN", "none"}, DateCase{{2024, 2, 14}, "CN", "valentine"},
    DateCase{{2021, 2, 14}, "CN", "lunarNewYear"}, DateCase{{2025, 1, 29}, "KR", "lunarNewYear"},
    DateCase{{2024, 3, 31}, "CN", "none"}, DateCase{{2024, 2, 9}, "MY", "lunarNewYear"},
    DateCase{{2024, 3, 20}, "MY", "ramadan"}, DateCase{{2024, 12, 24}, "MY", "none"},
    // Christmas: Orthodox in January, everyone else in December.
    DateCase{{2024, 1, 7}, "RU", "christmas"}, DateCase{{2024, 1, 9}, "RU", "none"},
    DateCase{{2024, 12, 25}, "RU", "none"}, DateCase{{2024, 12, 25}, "GR", "christmas"},
    DateCase{{2024, 12, 20}, "JP", "christmas"}, DateCase{{2024, 12, 26}, "PL", "christmas"},
    DateCase{{2024, 12, 27}, "PL", "none"}, DateCase{{2024, 12, 19}, "PL", "none"},
    // Easter from Good Friday to Easter Monday.
    DateCase{{2024, 3, 29}, "US", "easter"}, DateCase{{2024, 3, 31}, "PL", "easter"},
    DateCase{{2024, 4, 1}, "PL", "easter"}, DateCase{{2024, 3, 28}, "PL", "none"},
    DateCase{{2024, 4, 2}, "PL", "none"}, DateCase{{2024, 5, 5}, "RU", "easter"},
    DateCase{{2024, 5, 3}, "GR", "easter"}, DateCase{{2024, 3, 31}, "GR", "none"},
    DateCase{{2025, 4, 20}, "UA", "easter"}, DateCase{{2025, 4, 20}, "PL", "easter"},
    DateCase{{2101, 4, 24}, "RU", "easter"}, DateCase{{2101, 4, 21}, "RU", "none"},
    DateCase{{2024, 3, 31}, "JP", "none"}, DateCase{{2024, 2, 14}, "JP", "valentine"},
    // Single countries.
    DateCase{{2024, 11, 28}, "US", "thanksgiving"}, DateCase{{2024, 11, 27}, "US", "thanksgiving"},
    DateCase{{2024, 11, 29}, "US", "none"}, DateCase{{2024, 7, 3}, "US", "independenceUS"},
    DateCase{{2024, 7, 4}, "US", "independenceUS"},
    DateCase{{2024, 10, 14}, "CA", "thanksgivingCA"},
    DateCase{{2024, 10, 13}, "CA", "thanksgivingCA"}, DateCase{{2024, 10, 15}, "CA", "none"},
    DateCase{{2024, 7, 1}, "CA", "canadaDay"}, DateCase{{2024, 7, 4}, "CA", "none"},
    DateCase{{2024, 5, 3}, "PL", "polandIndependence"},
    DateCase{{2024, 11, 11}, "PL", "polandIndependence"}, DateCase{{2024, 11, 5}, "GB", "bonfire"},
    DateCase{{2024, 11, 2}, "MX", "dayOfTheDead"}, DateCase{{2024, 3, 17}, "IE", "stPatrick"},
    DateCase{{2024, 3, 17}, "PL", "none"}, DateCase{{2024, 10, 29}, "AU", "halloween"},
    DateCase{{2024, 10, 31}, "US", "halloween"}, DateCase{{2024, 10, 28}, "US", "none"},
    DateCase{{2024, 10, 31}, "PL", "none"},
    // Codes no rule names, and lower case, get the general rules only.
    DateCase{{2024, 11, 28}, "us", "none"}, DateCase{{2024, 12, 20}, "us", "christmas"},
    DateCase{{2024, 3, 31}, "ZZ", "easter"}, DateCase{{2024, 2, 14}, "ZZ", "valentine"},
    DateCase{{2024, 1, 1}, "ZZ", "newYear"}, DateCase{{2024, 7, 4}, "ZZ", "none"}};

TEST(HolidayDateRulesTest, PicksTheFirstRuleThatHolds) {
    for (const DateCase& c : dateCases) {
        // The id is a std::string, so the expected C string is compared by its text, not by its
        // address. The date and country in the message tell which row failed.
        EXPECT_EQ(idOf(Holiday::forDate(QDateTime(c.date, QTime(12, 0)), c.country)), c.holiday)
            << c.date.toString(Qt::ISODate).toStdString() << " " << c.country;
    }
}

TEST(HolidayCurrentTest, FollowsTheClockAndTheCountryCode) {
    FakePlatform platform;
    platform.clock.setNow(noon(2024, 11, 28));
    platform.defaults.setValue("countryCode", "US");
    // Nothing is told of a change between these calls: current() has to read the clock and the
    // country anew each time.
    EXPECT_EQ(idOf(Holiday::current()), "thanksgiving");
    platform.defaults.setValue("countryCode", "CA");
    EXPECT_EQ(idOf(Holiday::current()), "none");
    platform.clock.setNow(noon(2024, 10, 14));
    EXPECT_EQ(idOf(Holiday::current()), "thanksgivingCA");
    // One minute before midnight still counts as the holiday. Sixty seconds later it is 00:00 on
    // 15 October, the day after, and the holiday is gone.
    platform.clock.setNow(QDateTime(QDate(2024, 10, 14), QTime(23, 59)));
    EXPECT_EQ(idOf(Holiday::current()), "thanksgivingCA");
    platform.clock.advance(60);
    EXPECT_EQ(idOf(Holiday::current()), "none");
}

TEST(HolidayCurrentTest, SwitchOffBeatsTheDeveloperHoliday) {
    FakePlatform platform;
    platform.clock.setNow(noon(2024, 8, 20));
    // The date is in August, far from Hanukkah, so the answer can only come from this setting.
    platform.defaults.setValue("debugHoliday", "hanukkah");
    EXPECT_EQ(idOf(Holiday::current()), "hanukkah");
    platform.defaults.setValue("debugHoliday", "Hanukkah");
    EXPECT_EQ(idOf(Holiday::current()), "none");
    platform.defaults.setValue("debugHoliday", "christmas");
    platform.defaults.setValue("holidays", "no");  // only a Boolean false turns them off
    EXPECT_EQ(idOf(Holiday::current()), "christmas");
    platform.defaults.setValue("holidays", false);
    EXPECT_EQ(idOf(Holiday::current()), "none");
    // With the developer holiday gone, the date would decide, and 24 December lies within the
    // Christmas days. The switch must silence the calendar as well.
    platform.defaults.remove("debugHoliday");
    platform.clock.setNow(noon(2024, 12, 24));
    EXPECT_EQ(idOf(Holiday::current()), "none");
}

TEST(HolidayCountryCodeTest, StoredCodeElseLocaleRegionElseUS) {
    FakePlatform platform;
    // The default locale belongs to the whole process, not to the fake platform: the C locale set
    // last stays in force after the test.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(Holiday::countryCode(), u"PL"_qs);
    // The stored code comes back as written, in lower case, and the date rules do tell "us" from
    // "US".
    platform.defaults.setValue("countryCode", "de");
    EXPECT_EQ(Holiday::countryCode(), u"de"_qs);
    platform.defaults.remove("countryCode");
    // The C locale names no region, which leaves only the last fallback.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Holiday::countryCode(), u"US"_qs);
}

}  // namespace

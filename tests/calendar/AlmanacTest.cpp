/*
 * Checks the almanac's facts about a day: zodiac sign, saying, name day, day of the year, and the
 * rising and setting of the Sun and the Moon. The text facts depend on the date and a language,
 * which is either passed in or taken from the default locale. Rise and set times depend on the
 * local time zone too, so those tests fix a zone first and compare minutes after local midnight.
 * Facts that do not exist for a day come back empty.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>
#include <cmath>
#include <numbers>

#include "calendar/Almanac.h"
#include "support/QtPrinters.h"
#include "support/TimeZoneScope.h"

namespace {

// One degree in radians. The coordinates come in radians, so dividing by this turns them into
// degrees.
constexpr double kDegree = std::numbers::pi / 180;

std::string iso(const QDate& date) {
    return date.toString(Qt::ISODate).toStdString();
}

// Sets the default locale for a block. The destructor puts the C locale back, not the one that was
// there before, so scopes should follow one another and not be nested.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

TEST(Almanac, ZodiacSignsChangeOnTheirFirstDays) {
    struct Case {
        QDate date;
        const char* language;
        char16_t glyph;
        QString name;
    };
    // The dates stand on both sides of a change, such as 19 and 20 January or 21 and 22 December.
    // Capricorn runs across the new year, so it must be found at both ends of the calendar.
    const Case cases[] = {
        {QDate(2025, 1, 1), "en", 0x2651, "Capricorn"},
        {QDate(2025, 1, 19), "en", 0x2651, "Capricorn"},
        {QDate(2025, 1, 20), "en", 0x2652, "Aquarius"},
        {QDate(2025, 3, 20), "pl", 0x2653, "Ryby"},
        {QDate(2025, 3, 21), "pl", 0x2648, "Baran"},
        {QDate(2025, 12, 21), "en", 0x2650, "Sagittarius"},
        {QDate(2025, 12, 22), "pl", 0x2651, "Koziorożec"},
        {QDate(2025, 5, 1), "de", 0x2649, "Stier"},
        {QDate(2025, 5, 1), "ja", 0x2649, "牡牛座"},
        // A language without names of its own reads the English ones.
        {QDate(2025, 5, 1), "ar", 0x2649, "Taurus"},
    };
    for (const Case& c : cases) {
        const auto [glyph, name] = Almanac::zodiac(c.date, c.language);
        // U+FE0E after the sign asks for its text form instead of an emoji, and is part of the
        // value returned.
        EXPECT_EQ(glyph, QString(QChar(c.glyph)) + QChar(0xFE0E)) << iso(c.date);
        EXPECT_EQ(name, c.name) << iso(c.date) << c.language;
    }
}

TEST(Almanac, SayingsOfTheDayWinOverTheMonthsList) {
    struct Case {
        QDate date;
        const char* language;
        QString saying;
    };
    // 2 February, 13 December and St Swithin's day have sayings of their own. Other days draw on
    // their month's list, where neighbouring days differ, as 3 and 4 January do. 29 February must
    // find one too, and German, which has none, gives an empty text.
    const Case cases[] = {
        {QDate(2025, 2, 2), "pl", "Gdy na Gromnice roztaje, rzadkie będą urodzaje"},
        {QDate(2024, 2, 29), "pl", "Idzie luty, podkuj buty"},
        {QDate(2025, 2, 28), "pl", "Czasem luty się zlituje, że człek niby wiosnę czuje"},
        {QDate(2025, 1, 3), "pl", "Styczeń pogodny wróży rok płodny"},
        {QDate(2025, 1, 4), "pl", "Gdy styczeń mrozem trzyma, długo będzie zima"},
        {QDate(2025, 12, 31), "pl", "Grudzień ziemię grudzi, a izby studzi"},
        {QDate(2025, 12, 13), "pl", "Święta Łuca dnia przyrzuca"},
        {QDate(2025, 7, 15), "en",
         "St Swithin’s day, if it dost rain, for forty days it will remain"},
        {QDate(2025, 7, 16), "en", "A swarm in July is not worth a fly"},
        {QDate(2025, 5, 1), "de", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Almanac::saying(c.date, c.language), c.saying) << iso(c.date) << c.language;
}

TEST(Almanac, ADayNotYetKnownHasNoFacts) {
    // A default QDate is invalid, so its month and day must not be used to look anything up.
    const QDate none;
    EXPECT_EQ(Almanac::dayOfYearText(none), "0 + 365");
    EXPECT_EQ(Almanac::saying(none, "pl"), "");
    EXPECT_EQ(Almanac::zodiac(none, "pl"), std::make_pair(QString(), QString()));
    EXPECT_EQ(Almanac::nameDay(none, "pl", Almanac::nameDayTable()), "");
    EXPECT_FALSE(Almanac::sunRiseSet(none, 52, 21, -0.833).rise);
}

TEST(Almanac, DayOfYearCountsTheDaysGoneAndLeft) {
    EXPECT_EQ(Almanac::dayOfYearText(QDate(2025, 1, 1)), "1 + 364");
    EXPECT_EQ(Almanac::dayOfYearText(QDate(2024, 12, 31)), "366 + 0");
    // 31 days of January, 28 of February and 15 of March make 74, which leaves 365 - 74 = 291. In
    // a leap year the two numbers add up to 366.
    EXPECT_EQ(Almanac::dayOfYearText(QDate(2026, 3, 15)), "74 + 291");
}

TEST(Almanac, LanguageCodeIsTheFirstUiLanguagesTwoLetters) {
    struct Case {
        QLocale locale;
        QString code;
    };
    const Case cases[] = {
        {QLocale(QLocale::Polish, QLocale::Poland), "pl"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "pt"},
        {QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China), "zh"},
    };
    for (const Case& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(Almanac::languageCode(), c.code);
    }
    // The calls below pass no language, so they take it from this locale. The scopes in the loop
    // have ended by now, each with its own round.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Almanac::zodiac(QDate(2025, 5, 1)).second, "Stier");
    EXPECT_EQ(Almanac::saying(QDate(2025, 5, 1)), "");
}

TEST(Almanac, NameDaysReadOnlyObjectsOfTexts) {
    // The keys are month and day without leading zeros: "1-2" is 2 January. A day or a language
    // that is not in the table gives an empty text.
    const Almanac::DayTable table =
        Almanac::parseNameDays(R"({"pl": {"1-2": "Izydora, Bazylego"}, "en": {}})");
    EXPECT_EQ(Almanac::nameDay(QDate(2025, 1, 2), "pl", table), "Izydora, Bazylego");
    EXPECT_EQ(Almanac::nameDay(QDate(2025, 1, 1), "pl", table), "");
    EXPECT_EQ(Almanac::nameDay(QDate(2025, 1, 2), "de", table), "");

    // One wrong part spoils the whole table: a list where an object belongs, a number where a text
    // belongs, or JSON that breaks off. The valid Polish entries beside it are not kept.
    const QByteArray unreadable[] = {
        R"(["pl"])",
        R"({"pl": {"1-2": "Izydora"}, "en": ["Mary"]})",
        R"({"pl": {"1-2": "Izydora", "1-3": 3}})",
        "{\"pl\": {",
    };
    for (const QByteArray& json : unreadable)
        EXPECT_TRUE(Almanac::parseNameDays(json).isEmpty()) << json.toStdString();
}

TEST(Almanac, ShippedNameDaysCoverEveryPolishDay) {
    LocaleScope polish(QLocale(QLocale::Polish, QLocale::Poland));
    // 2024 is a leap year, so the loop covers 29 February as well.
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1))
        EXPECT_FALSE(Almanac::nameDay(day).isEmpty()) << iso(day);
    EXPECT_EQ(Almanac::nameDay(QDate(2025, 12, 24)), "Adama, Ewy");
}

TEST(Almanac, PositionsAtTheStartOfTheEpoch) {
    const Almanac::Equatorial sun = Almanac::sunCoordinates(0);
    // A right ascension can come out negative. Adding 360 and taking the remainder brings it into
    // 0 to 360, so that -78.7 compares as 281.3.
    EXPECT_NEAR(std::fmod(sun.rightAscension / kDegree + 360, 360), 281.3, 0.2);
    EXPECT_NEAR(sun.declination / kDegree, -23.0, 0.1);
    const Almanac::Equatorial moon = Almanac::moonCoordinates(0);
    EXPECT_NEAR(std::fmod(moon.rightAscension / kDegree + 360, 360), 222.4, 0.5);
    EXPECT_NEAR(moon.declination / kDegree, -10.9, 0.5);
}

// Minutes after local midnight of the day asked for.
double minutesIntoDay(const std::optional<QDateTime>& at, const QDate& day) {
    // A missing time becomes -1, far from the times expected below, so the comparison fails
    // without reading an empty optional.
    return at ? double(day.startOfDay().secsTo(*at)) / 60 : -1;
}

TEST(Almanac, SunRisesAndSetsInWarsawAtMidsummer) {
    // The zone has to be set first, because the start of the day is local midnight.
    TimeZoneScope zone("Europe/Warsaw");
    const QDate day(2024, 6, 21);
    const Almanac::RiseSet sun = Almanac::sunRiseSet(day, 52.23, 21.01, -0.833);
    // 4 * 60 + 14 is 04:14 by the local clock, summer time included, with a minute and a half
    // allowed either way.
    EXPECT_NEAR(minutesIntoDay(sun.rise, day), 4 * 60 + 14, 1.5);
    EXPECT_NEAR(minutesIntoDay(sun.set, day), 21 * 60 + 1, 1.5);
}

TEST(Almanac, PolarDayAndNightHaveNoSunriseOrSunset) {
    TimeZoneScope zone("Europe/Oslo");
    // At 78 degrees north the Sun stays up all through the June date and down all through the
    // December one. Neither day has a crossing of the horizon, so both times are empty in both
    // cases.
    for (const QDate& day : {QDate(2024, 6, 21), QDate(2024, 12, 21)}) {
        const Almanac::RiseSet sun = Almanac::sunRiseSet(day, 78, 15.6, -0.833);
        EXPECT_FALSE(sun.rise) << iso(day);
        EXPECT_FALSE(sun.set) << iso(day);
    }
}

TEST(Almanac, TheMoonSkipsARiseOrASetNowAndThen) {
    // It comes up about 50 minutes later every day, so some days lack one.
    TimeZoneScope zone("Europe/Warsaw");
    const QDate noRise(2024, 3, 1);
    // The two events are found independently: a missing rise must not cost the day its set, nor
    // the other way round on 15 March.
    const Almanac::RiseSet waning = Almanac::moonRiseSet(noRise, 52.23, 21.01, 0.125);
    EXPECT_FALSE(waning.rise);
    EXPECT_NEAR(minutesIntoDay(waning.set, noRise), 7 * 60 + 59, 2);
    const QDate noSet(2024, 3, 15);
    const Almanac::RiseSet waxing = Almanac::moonRiseSet(noSet, 52.23, 21.01, 0.125);
    EXPECT_NEAR(minutesIntoDay(waxing.rise, noSet), 7 * 60 + 40, 2);
    EXPECT_FALSE(waxing.set);
}

TEST(Almanac, TheSpringChangeDayEndsAfterTwentyThreeHours) {
    // Far west of its zone the Sun sets in what would be the 24th hour of
    // the day the clocks go forward, which that day does not have.
    TimeZoneScope zone("Europe/Warsaw");
    // At 65.5 degrees west sunset falls at about 22:30 UTC, which is 00:30 summer time on 1 April.
    // The day began at 23:00 UTC, so a search over a full 24 hours would still include that sunset
    // and credit it to the wrong day.
    const QDate shortDay(2024, 3, 31);
    const Almanac::RiseSet sun = Almanac::sunRiseSet(shortDay, 0, -65.5, -0.833);
    EXPECT_TRUE(sun.rise);
    EXPECT_FALSE(sun.set);
    const Almanac::RiseSet next = Almanac::sunRiseSet(shortDay.addDays(1), 0, -65.5, -0.833);
    // Needed before the next check, where a missing set would count as -1 and pass as less than
    // 60.
    ASSERT_TRUE(next.set);
    EXPECT_LT(minutesIntoDay(next.set, shortDay.addDays(1)), 60);
}

}  // namespace

/*
 * Checks the line of text shown when idle, from stored setting to finished view. The mode picks
 * between the current date and trimmed custom text, and the date is refreshed by a timer on the
 * fake clock. Further tests cover the height of the row above the line, which depends on the notch
 * geometry, and the positions of both in the QML view. Tests that compare date text set the
 * default locale first, because it decides the wording.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "notch/IdleTicker.h"
#include "platform/UserDefaults.h"
#include "support/ViewHarness.h"

namespace {

TEST(IdleTickerTest, StoredModeMatchesTheThreeWordsExactly) {
    FakePlatform platform;
    // With nothing stored the date is the default.
    EXPECT_EQ(IdleTicker::storedMode(), IdleTicker::Date);
    // Matching is case-sensitive and does no trimming, so "Off" and " off" fall back to the date,
    // as do an empty string and a Boolean.
    const std::pair<QVariant, IdleTicker::Mode> cases[] = {
        {"date", IdleTicker::Date}, {"custom", IdleTicker::Custom}, {"off", IdleTicker::Off},
        {"Date", IdleTicker::Date}, {"Off", IdleTicker::Date},      {" off", IdleTicker::Date},
        {"", IdleTicker::Date},     {true, IdleTicker::Date},
    };
    for (const auto& [stored, mode] : cases) {
        platform.defaults.setValue("ticker.mode", stored);
        EXPECT_EQ(IdleTicker::storedMode(), mode) << stored.toString().toStdString();
    }
}

TEST(IdleTickerTest, StoredCustomTextIsTrimmed) {
    FakePlatform platform;
    EXPECT_EQ(IdleTicker::storedCustomText(), QString());
    platform.defaults.setValue("ticker.text", "  \tCześć \n");
    EXPECT_EQ(IdleTicker::storedCustomText(), u"Cześć"_qs);
}

TEST(IdleTickerTest, DateLineFollowsTheLocale) {
    const QDateTime when(QDate(2026, 12, 16), QTime(9, 5, 30));
    // The default locale is process-wide and is not restored afterwards, so a test that depends on
    // it has to set its own.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(IdleTicker::dateText(when), u"środa, 16 grudnia 2026 09:05"_qs);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The character before AM is U+202F, a narrow no-break space; an ordinary space would fail the
    // comparison. The 30 seconds of the input are not printed in either locale.
    EXPECT_EQ(IdleTicker::dateText(when), u"Wednesday, December 16, 2026 at 9:05\u202FAM"_qs);
}

TEST(IdleTickerTest, DateLineChangesOnEveryMinuteBoundaryOnly) {
    FakePlatform platform;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    platform.clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 42)));
    IdleTicker ticker;
    int changes = 0;
    QObject::connect(&ticker, &IdleTicker::textChanged, [&] { ++changes; });
    EXPECT_EQ(ticker.text(), u"środa, 16 grudnia 2026 09:05"_qs);
    // From 09:05:42 this reaches 09:05:59.9, just short of the boundary. The next 0.1 lands on
    // 09:06:00 and must bring the first change.
    platform.clock.advance(17.9);
    EXPECT_EQ(changes, 0);
    platform.clock.advance(0.1);
    EXPECT_EQ(ticker.text(), u"środa, 16 grudnia 2026 09:06"_qs);
    // Fifteen hours from 09:06 cross midnight, so the weekday and date must move too. They add 60
    // * 15 = 900 changes to the first one.
    platform.clock.advance(60 * 60 * 15);
    EXPECT_EQ(ticker.text(), u"czwartek, 17 grudnia 2026 00:06"_qs);
    EXPECT_EQ(changes, 1 + 60 * 15);
}

TEST(IdleTickerTest, ALateMinuteAfterSleepShowsTheTimeItIsNow) {
    FakePlatform platform;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    platform.clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 42)));
    IdleTicker ticker;
    // The wall clock jumps eight hours while the ticker still waits out its 18 seconds to the next
    // minute. When that wait ends the text must come from the clock, 17:06, and not from adding a
    // minute to the old text, which would give 09:06.
    platform.clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(17, 5, 42)));
    platform.clock.advance(18);
    EXPECT_EQ(ticker.text(), u"środa, 16 grudnia 2026 17:06"_qs);
    platform.clock.advance(60);
    EXPECT_EQ(ticker.text(), u"środa, 16 grudnia 2026 17:07"_qs);
}

TEST(IdleTickerTest, CustomModeShowsTheTrimmedTextAndStopsTheTimer) {
    FakePlatform platform;
    IdleTicker ticker;
    // Setting the text while the date mode is still on is allowed; it shows once the mode changes.
    ticker.setCustom("  hello \n");
    ticker.setModeRaw("custom");
    EXPECT_EQ(ticker.text(), u"hello"_qs);
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    ticker.setModeRaw("weekly");  // any other word is the date
    EXPECT_NE(ticker.text(), u"hello"_qs);
    EXPECT_EQ(platform.clock.activeTimerCount(), 1);
}

// Builds a geometry from the values the row height is tested with; the width is fixed at 185.
NotchState::Geometry geometry(double height, bool hasNotch, bool isIsland, bool systemIsland) {
    NotchState::Geometry g;
    g.notchSize = QSizeF(185, height);
    g.hasNotch = hasNotch;
    g.isIsland = isIsland;
    g.systemIsland = systemIsland;
    return g;
}

TEST(IdleTickerTest, PetRowIsAsHighAsTheNotch) {
    FakePlatform platform;
    NotchState notch(geometry(32, true, false, false));
    NotchState island(geometry(37, false, true, false));
    // Same height and hasNotch as the first case, yet the row is 6: systemIsland takes precedence
    // over the notch.
    NotchState systemIsland(geometry(32, true, false, true));
    NotchState none(geometry(32, false, false, false));
    EXPECT_EQ(IdleTicker::petRowHeight(&notch), 32);
    EXPECT_EQ(IdleTicker::petRowHeight(&island), 37);
    EXPECT_EQ(IdleTicker::petRowHeight(&systemIsland), 6);
    EXPECT_EQ(IdleTicker::petRowHeight(&none), 6);
}

TEST(IdleTickerViewTest, ShowsTheLineUnderAnEmptyPetRow) {
    FakePlatform platform;
    NotchState notch(geometry(32, true, false, false));
    // The view receives a pointer to the notch state, so the state is declared first and outlives
    // the view.
    ViewHarness view("IdleTickerView.qml", QSize(409, 52),
                     {{"notchState", QVariant::fromValue(&notch)},
                      {"modeRaw", "custom"},
                      {"custom", " Dzień dobry \n"}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_EQ(view.find("petRow")->height(), 32);
    QQuickItem* line = view.find("tickerLine");
    EXPECT_EQ(line->y(), 32);
    EXPECT_EQ(line->height(), 18);
    QQuickItem* text = view.find("tickerText");
    EXPECT_EQ(text->property("text").toString(), u"Dzień dobry"_qs);
    EXPECT_EQ(text->x(), 14);
    // A margin of 14 on both sides leaves 409 - 28 = 381 for the text.
    EXPECT_EQ(text->width(), 409 - 28);
    // Plain text keeps markup in a user's custom line from being interpreted.
    EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
}

}  // namespace

/*
 * Tests the calculations behind the office companions: text statistics, word counts read from
 * status bars, number parsing, cell statistics, VAT, percentage change and talk timing. Most tests
 * are tables, where a case struct feeds a parameterised test and its name field becomes part of
 * the test name. Tests that depend on number formatting change the default locale and put it back
 * at the end. The timer tests use a shared TalkTimer and move a fake clock, so no real time
 * passes.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include "companions/common/CompanionAction.h"
#include "companions/writers/OfficeCalc.h"
#include "companions/writers/TalkTimer.h"
#include "companions/writers/TextStats.h"
#include "companions/writers/WordCounts.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"

namespace {

using namespace OfficeCalc;

struct StatsCase {
    // GoogleTest builds the test name from this, so it must be unique within its table and hold
    // only letters, digits or underscores.
    const char* name;
    QString text;
    // The order is words, characters, characters without white space, sentences, paragraphs.
    // "Hello, world." gives 2, 13, 12, 1, 1: the single space makes the difference between 13 and
    // 12.
    TextStats stats;
};

class TextStatsTest : public testing::TestWithParam<StatsCase> {};

TEST_P(TextStatsTest, CountsWordsCharactersSentencesAndParagraphs) {
    EXPECT_EQ(textStats(GetParam().text), GetParam().stats);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextStatsTest,
    testing::Values(StatsCase{"Empty", "", {0, 0, 0, 0, 0}},
                    StatsCase{"Greeting", "Hello, world.", {2, 13, 12, 1, 1}},
                    // Dashes and dots alone are no words; a numbered item is one.
                    StatsCase{"PunctuationPieces", "— ... 1.", {1, 8, 6, 2, 1}},
                    StatsCase{"JoinedWords", "e-mail don't", {2, 12, 11, 1, 1}},
                    StatsCase{"BlankLinesAreNoParagraphs", "a\n\n  \nb", {2, 7, 2, 4, 2}},
                    StatsCase{"CarriageReturns", "a\r\nb\u2029c", {3, 5, 3, 3, 3}},
                    // A flag and a family are one character each, and no word.
                    StatsCase{"Graphemes", "🇵🇱 👨‍👩‍👧 żółw", {1, 8, 6, 1, 1}},
                    StatsCase{"TwoSentences", "Ala ma kota. Kot ma Alę!", {6, 24, 19, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountsCase {
    const char* name;
    QString text;
    // The first member is the whole document's count and the second the selection's. No value at
    // all means that no pattern matched, which differs from a match whose two counts are both
    // empty.
    std::optional<WordCounts> counts;
};

class WordCountsTest : public testing::TestWithParam<CountsCase> {};

TEST_P(WordCountsTest, ReadsTheCountsOfAStatusText) {
    EXPECT_EQ(parseWordCounts(GetParam().text), GetParam().counts);
}

// In the "of" forms the selection comes first in the text but second in the result: "3 of 1,204
// words" gives {1204, 3}. "Page 1 of 3" has the same shape without a word for words, so it must
// not match.
INSTANTIATE_TEST_SUITE_P(
    StatusTexts, WordCountsTest,
    testing::Values(
        CountsCase{"LibreOfficeDocument", "28 words, 177 characters", WordCounts{28, {}}},
        CountsCase{"LibreOfficeGrouped", "3,200 words, 19,092 characters", WordCounts{3200, {}}},
        CountsCase{"LibreOfficeSelection", "Selected: 2 words, 10 characters", WordCounts{{}, 2}},
        CountsCase{"OfPattern", "3 of 1,204 words", WordCounts{1204, 3}},
        CountsCase{"PolishOf", "12 z 345 słów", WordCounts{345, 12}},
        CountsCase{"SpaceGrouped", "1 234 words", WordCounts{1234, {}}},
        CountsCase{"Labelled", "Words: 56", WordCounts{56, {}}},
        CountsCase{"PolishSelection", "Zaznaczono: 12 słów", WordCounts{{}, 12}},
        CountsCase{"CaseIgnored", "SELECTED 7 WORDS", WordCounts{{}, 7}},
        // Matches, though its number does not read: the search ends here.
        CountsCase{"UnreadableNumber", "Words: ,", WordCounts{}},
        CountsCase{"PageCounter", "Page 1 of 3", std::nullopt},
        CountsCase{"Nothing", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    QString text;
    std::optional<qint64> number;
};

class MatchNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(MatchNumberTest, KeepsOnlyTheDigits) {
    // Captures the whole text as group 1, so each case tests the digit handling and not a pattern.
    static const QRegularExpression all("(.*)");
    EXPECT_EQ(matchNumber(all.match(GetParam().text), 1), GetParam().number);
}

// Separators are dropped, not interpreted: "1,5" becomes 15, so this suits whole counts and not
// decimals. Digits of other scripts do not count, and a number too long for qint64 gives no value
// instead of a wrapped one.
INSTANTIATE_TEST_SUITE_P(
    Groups, MatchNumberTest,
    testing::Values(NumberCase{"Spaces", "1 234", 1234}, NumberCase{"Commas", "1,234", 1234},
                    NumberCase{"Dots", "1.234", 1234}, NumberCase{"DecimalComma", "1,5", 15},
                    NumberCase{"NoBreakSpace", "1\u00a0234", 1234},
                    NumberCase{"NoDigits", " ,. ", std::nullopt},
                    NumberCase{"ArabicIndic", "\u0661\u0662", std::nullopt},
                    NumberCase{"TooLong", "123456789012345678901234", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchNumberTest, AGroupOutsideTheMatchHasNoNumber) {
    // On "42" the optional first group takes no part in the match, while the second still captures
    // the digits.
    static const QRegularExpression optional("(a)?(\\d+)");
    EXPECT_EQ(matchNumber(optional.match("42"), 1), std::nullopt);
    EXPECT_EQ(matchNumber(optional.match("42"), 2), 42);
}

struct LooseCase {
    const char* name;
    QString text;
    std::optional<double> number;
};

class LooseNumberTest : public testing::TestWithParam<LooseCase> {};

TEST_P(LooseNumberTest, ReadsNumbersAsPeopleTypeThem) {
    EXPECT_EQ(parseLooseNumber(GetParam().text), GetParam().number);
}

// When both separators occur, the last one is the decimal mark: "1,234.50" and "1.234,50" both
// give 1234.5. A separator that occurs more than once with no other is rejected, as in
// "1,234,567". A percent sign divides by 100, so "12,5%" gives 0.125.
INSTANTIATE_TEST_SUITE_P(
    Texts, LooseNumberTest,
    testing::Values(LooseCase{"SpacesAndCurrency", "1 234,50 zł", 1234.5},
                    LooseCase{"EnglishGrouping", "1,234.50", 1234.5},
                    LooseCase{"PolishGrouping", "1.234,50", 1234.5},
                    LooseCase{"Percent", "12,5%", 0.125}, LooseCase{"SpacedPercent", " 50 % ", 0.5},
                    LooseCase{"Negative", "-5", -5}, LooseCase{"Parentheses", "(5)", 5},
                    LooseCase{"MinusSign", "\u22125", 5}, LooseCase{"LeadingPoint", ".5", 0.5},
                    LooseCase{"TrailingPoint", "5.", 5},
                    LooseCase{"SeveralCommas", "1,234,567", std::nullopt},
                    LooseCase{"SeveralDots", "1.234.567", std::nullopt},
                    LooseCase{"TrailingHyphen", "5-", std::nullopt},
                    LooseCase{"LoneHyphen", "-", std::nullopt},
                    LooseCase{"Letters", "abc", std::nullopt},
                    LooseCase{"OtherScript", "\u0665", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct CellsCase {
    const char* name;
    QString text;
    // Counts cells that hold text but no number too, so it can exceed the length of the list
    // below.
    qsizetype cells;
    QList<double> numbers;
};

class CellsTest : public testing::TestWithParam<CellsCase> {};

TEST_P(CellsTest, SplitsCopiedRangesIntoCells) {
    const QStringList cells = splitCells(GetParam().text);
    EXPECT_EQ(cells.size(), GetParam().cells);
    EXPECT_EQ(cellNumbers(cells), GetParam().numbers);
}

// Empty cells vanish, but a cell of spaces counts: "1\t  \t2" has 3 cells and 2 numbers. The line
// break at the end adds no cell, whether it is "\n" or "\r\n".
INSTANTIATE_TEST_SUITE_P(
    Ranges, CellsTest,
    testing::Values(CellsCase{"TabsAndEmptyCells", "10\t20\t\t30\n", 3, {10, 20, 30}},
                    CellsCase{"Semicolons", "1;2;x;4", 4, {1, 2, 4}},
                    CellsCase{"WindowsLines", "1\r\n2\r\n", 2, {1, 2}},
                    CellsCase{"SpacesAreACell", "1\t  \t2", 3, {1, 2}},
                    CellsCase{"NoNumbers", "a\tb", 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellStatisticsTest, SumsAveragesAndTakesTheMiddle) {
    const CellStatistics odd = cellStatistics({10, 20, 30});
    EXPECT_DOUBLE_EQ(odd.sum, 60);
    EXPECT_DOUBLE_EQ(odd.average, 20);
    EXPECT_DOUBLE_EQ(odd.median, 20);
    EXPECT_DOUBLE_EQ(odd.min, 10);
    EXPECT_DOUBLE_EQ(odd.max, 30);
    // An unsorted list of even length: in order it is 1, 2, 3, 4, and the median is the mean of
    // the middle two, (2 + 3) / 2 = 2.5.
    EXPECT_DOUBLE_EQ(cellStatistics({4, 1, 3, 2}).median, 2.5);
    // The average here would be about 2.33, so this tells the median from the mean.
    EXPECT_DOUBLE_EQ(cellStatistics({1, 2, 4}).median, 2);
    // An empty selection is valid input and sums to zero.
    EXPECT_DOUBLE_EQ(cellStatistics({}).sum, 0);
}

TEST(FormatDecimalTest, FollowsTheLocaleWithFourDigitsAtMost) {
    // A default-constructed QLocale copies the current default. That default is shared by the
    // whole process, so leaving it changed would affect later tests. The checks use EXPECT, which
    // does not return early, so the restoring line is reached even when one fails.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(formatDecimal(2.5), "2,5");
    // The fifth decimal is rounded away, and Polish groups thousands with a no-break space.
    EXPECT_EQ(formatDecimal(12345.67891), "12\u00a0345,6789");
    EXPECT_EQ(formatDecimal(60), "60");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(formatDecimal(2.5), "2.5");
    QLocale::setDefault(saved);
}

struct VatCase {
    const char* name;
    double amount;
    double rate;
    QString gross;
    std::optional<QString> net;
    QString tax;
};

class VatTest : public testing::TestWithParam<VatCase> {};

TEST_P(VatTest, GivesGrossNetAndTax) {
    const VatCase& c = GetParam();
    const Vat result = vat(c.amount, c.rate);
    EXPECT_EQ(formatFixed2(result.gross), c.gross);
    // The net amount is formatted only when there is one, so a missing value is compared as
    // missing and not as some text.
    EXPECT_EQ(result.net ? std::optional(formatFixed2(*result.net)) : std::nullopt, c.net);
    EXPECT_EQ(formatFixed2(result.vat), c.tax);
}

// The amount is read both ways. As a net price, 1000 at 23 % gives a gross of 1230.00 and a tax of
// 230.00; as a gross price, it gives a net of 1000 / 1.23 = 813.01. At -100 % that divisor is
// zero.
INSTANTIATE_TEST_SUITE_P(
    Rates, VatTest,
    testing::Values(VatCase{"Standard", 1000, 23, "1230.00", "813.01", "230.00"},
                    VatCase{"Zero", 1000, 0, "1000.00", "1000.00", "0.00"},
                    // A stored rate of -100 % has no net amount rather than an infinite one.
                    VatCase{"MinusHundred", 1000, -100, "0.00", std::nullopt, "-1000.00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase {
    const char* name;
    // Kept as typed text because the explanation quotes it; the test parses it separately for the
    // calculation.
    QString from;
    QString to;
    QString line;
    QString explanation;
};

class PercentChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(PercentChangeTest, WritesTheChangeAndTheShare) {
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    const ChangeCase& c = GetParam();
    // Text that does not read as a number counts as 0, which is how "abc" after 80 becomes a
    // change of -100 %.
    const double change =
        percentChange(parseLooseNumber(c.from).value_or(0), parseLooseNumber(c.to).value_or(0));
    EXPECT_EQ(changeLine(change), c.line);
    EXPECT_EQ(changeExplanation(c.from, c.to), c.explanation);
    QLocale::setDefault(saved);
}

// From 80 to 100 the change is 20 / 80 = 25 % and the share is 100 / 80 = 125 %. A start of 0 has
// no ratio, so both figures are given as 0 instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Values, PercentChangeTest,
    testing::Values(ChangeCase{"Up", "80", "100", "+25.00%", "100 to 125% z 80"},
                    ChangeCase{"Down", "100", "80", "-20.00%", "80 to 80% z 100"},
                    ChangeCase{"FromZero", "0", "100", "+0.00%", "100 to 0% z 0"},
                    ChangeCase{"Unreadable", "80", "abc", "-100.00%", "abc to 0% z 80"},
                    // Typed text is shown as typed, never read as a place marker.
                    ChangeCase{"MarkersInText", "%1", "%2", "+100.00%", "%2 to 200% z %1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClockCase {
    const char* name;
    // The sign is separate from the seconds because a time just past the limit still shows it: 0.3
    // seconds over is "−0:00", which a rounded number could not express.
    bool negative;
    double seconds;
    QString text;
};

class MinutesSecondsTest : public testing::TestWithParam<ClockCase> {};

TEST_P(MinutesSecondsTest, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(formatMinutesSeconds(GetParam().negative, GetParam().seconds), GetParam().text);
}

// Seconds are rounded before they are split into minutes, so 59.7 becomes 60 and shows as "1:00",
// not "0:60". Minutes run past 59: 7260 / 60 = 121.
INSTANTIATE_TEST_SUITE_P(Times, MinutesSecondsTest,
                         testing::Values(ClockCase{"Full", false, 600, "10:00"},
                                         ClockCase{"AlmostAMinute", false, 59.7, "1:00"},
                                         ClockCase{"Half", false, 0.5, "0:01"},
                                         ClockCase{"Over", true, 30, "−0:30"},
                                         ClockCase{"JustOver", true, 0.3, "−0:00"},
                                         ClockCase{"NoHours", false, 7260, "121:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The estimate assumes 130 words a minute: 65 words take 30 seconds, and 200 take 1.54 minutes,
// shown as 1.5. The unit changes at exactly one minute. One word takes 0.46 seconds and rounds to
// 0, two take 0.92 and round to 1.
TEST(SpeechEstimateTest, SaysSecondsUnderAMinuteElseMinutes) {
    EXPECT_EQ(speechEstimate(0), "0 słów ≈ 0 s");
    EXPECT_EQ(speechEstimate(65), "65 słów ≈ 30 s");
    EXPECT_EQ(speechEstimate(130), "130 słów ≈ 1.0 min");
    EXPECT_EQ(speechEstimate(200), "200 słów ≈ 1.5 min");
    EXPECT_EQ(speechEstimate(1), "1 słowo ≈ 0 s");
    EXPECT_EQ(speechEstimate(2), "2 słowa ≈ 1 s");
}

class TalkTimerTest : public testing::Test {
protected:
    // Members are built in the order of declaration, so the fake platform and its clock exist
    // before the shared timer is fetched.
    FakePlatform platform;
    TalkTimer& talk = TalkTimer::shared();
};

TEST_F(TalkTimerTest, CountsOnlyRunningStretches) {
    talk.toggle();
    platform.clock.advance(120.2);
    EXPECT_DOUBLE_EQ(talk.elapsed(), 120.2) << "from the start, not from beats";
    talk.toggle();
    platform.clock.advance(300);  // a pause does not count
    talk.toggle();
    platform.clock.advance(60);
    // The two running stretches add up, 120.2 + 60, without the 300 seconds of pause between them.
    EXPECT_DOUBLE_EQ(talk.elapsed(), 180.2);
    // remaining() takes the planned length in minutes and goes below zero once it is exceeded: 2 *
    // 60 - 180.2 = -60.2.
    EXPECT_DOUBLE_EQ(talk.remaining(2), -60.2);
}

TEST_F(TalkTimerTest, BeatsOnlyWhileRunningAndWatched) {
    int beats = 0;
    QObject::connect(&talk, &TalkTimer::changed, [&beats] { ++beats; });
    talk.toggle();
    EXPECT_EQ(platform.clock.activeTimerCount(), 0) << "running, but no view shows it";
    talk.watch();
    // Watchers are counted, not flagged: two of them share one clock timer, and it must last until
    // both have gone or the talk stops.
    talk.watch();
    EXPECT_EQ(platform.clock.activeTimerCount(), 1);
    // Clears what starting and watching may have signalled, so only the beats of the next two
    // seconds count. Four of them means one every half second.
    beats = 0;
    platform.clock.advance(2);
    EXPECT_EQ(beats, 4);
    talk.unwatch();
    EXPECT_EQ(platform.clock.activeTimerCount(), 1) << "one view still shows it";
    talk.toggle();
    EXPECT_EQ(platform.clock.activeTimerCount(), 0) << "standing";
    talk.toggle();
    // The last watcher leaves during a running talk: the beats end, but the measuring does not.
    talk.unwatch();
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    EXPECT_TRUE(talk.isRunning()) << "it keeps running unseen";
    talk.reset();
}

TEST_F(TalkTimerTest, AResetWhileRunningStopsAtZero) {
    talk.watch();
    talk.toggle();
    platform.clock.advance(30);
    talk.reset();
    EXPECT_FALSE(talk.isRunning());
    // With the elapsed time back at zero the whole length is left: 10 * 60 = 600 seconds.
    EXPECT_DOUBLE_EQ(talk.remaining(10), 600);
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    // Balances the watch() above, as the count of watchers belongs to the shared timer.
    talk.unwatch();
}

struct SplitCase {
    const char* name;
    int first;
    int second;
    bool extra;
    // The left side gets half of the items rounded up, where `extra` counts as one more item, but
    // no more than there are: 6 give 3, 6 with the extra give (6 + 1) / 2 = 4, and none with the
    // extra still give 0.
    qsizetype left;
};

class SplitInTwoRowsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitInTwoRowsTest, KeepsTheOrderAcrossBothSides) {
    const SplitCase& c = GetParam();
    QList<CompanionAction> first, second;
    for (int i = 0; i < c.first + c.second; ++i) {
        CompanionAction action;
        // Distinct ids make a swapped, lost or repeated action visible in the comparison below.
        action.id = QString::number(i);
        (i < c.first ? first : second).append(action);
    }
    const auto [left, right] = splitInTwoRows(first, second, c.extra);
    EXPECT_EQ(left.size(), c.left);
    // Joining the two sides must give back the joined input, whichever list an action came from.
    EXPECT_EQ(left + right, first + second);
}

INSTANTIATE_TEST_SUITE_P(Lists, SplitInTwoRowsTest,
                         testing::Values(SplitCase{"EvenHalves", 4, 2, false, 3},
                                         SplitCase{"OddRoundsUp", 3, 2, false, 3},
                                         SplitCase{"ExtraOnEven", 4, 2, true, 4},
                                         SplitCase{"ExtraOnFour", 2, 2, true, 3},
                                         SplitCase{"ExtraOnOdd", 3, 2, true, 3},
                                         SplitCase{"Empty", 0, 0, true, 0},
                                         SplitCase{"OneWithExtra", 1, 0, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Follows rain and snow from the forecast to the picture. `Precipitation::from` turns a snapshot
 * into a kind and an intensity, `PrecipitationCells` turns those into emitters, and
 * `PaintedPrecipitation` works out from the emitters, the panel and a time where the particles
 * are. The last step is computed from its arguments, so the tests pick times freely and no
 * animation has to run. Two tests at the end check how the widget's model writes degrees and the
 * clock.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>

#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "weather/PaintedPrecipitation.h"
#include "weather/Precipitation.h"
#include "weather/PrecipitationCells.h"
#include "weather/WeatherWidgetModel.h"

namespace {

using Kind = Precipitation::Kind;

// An empty `amount` means that nothing was reported, which is not the same as 0.0 measured.
WeatherSnapshot snapshotWith(qint64 code, std::optional<double> amount) {
    WeatherSnapshot s;
    s.code = code;
    s.precipitation = amount;
    return s;
}

TEST(Precipitation, FromTheForecast) {
    FakePlatform platform;
    struct Case {
        qint64 code;
        std::optional<double> amount;
        std::optional<Kind> kind;
        double intensity;
    };
    // The code decides whether anything falls and of what kind: code 3 gives nothing even with 5.0
    // measured. The amount then sets the intensity, so 4.0 with code 65 gives 0.4 to the power
    // 0.6, and without an amount the kind's base value stands.
    const Case cases[] = {
        {61, 0.0, Kind::rain, 0.15},                // almost none measured
        {65, 4.0, Kind::rain, std::pow(0.4, 0.6)},  // ≈ 0.577
        {75, 4.0, Kind::snow, 1.0},                 // clamped
        {51, 0.06, Kind::drizzle, 0.08},            // lower clamp
        {63, std::nullopt, Kind::rain, 0.55},       // no amount: the base
        {97, std::nullopt, Kind::storm, 1.0},
        {98, std::nullopt, Kind::storm, 1.0},
        {3, 5.0, std::nullopt, 0},
        {45, std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto fall = Precipitation::from(snapshotWith(c.code, c.amount));
        ASSERT_EQ(fall.has_value(), c.kind.has_value()) << c.code;
        // The assertion above has shown that neither side has a value, so nothing is left to
        // compare.
        if (!fall) continue;
        EXPECT_EQ(fall->kind, *c.kind) << c.code;
        EXPECT_NEAR(fall->intensity, c.intensity, 1e-9) << c.code;
        EXPECT_EQ(fall->drift, 0);
    }
    EXPECT_FALSE(Precipitation::from(std::nullopt));
}

TEST(Precipitation, DeveloperSwitchesStandInForTheForecast) {
    FakePlatform platform;
    Settings::debugWeatherCode.set(95);
    EXPECT_EQ(Precipitation::from(std::nullopt), (Precipitation{Kind::storm, 0.75}));
    Settings::debugRain.set(10);
    // The code switch is still at 95, so the kind stays storm and the rain switch raises the
    // intensity from 0.75 to 1.0.
    EXPECT_EQ(Precipitation::from(std::nullopt), (Precipitation{Kind::storm, 1.0}));
    Settings::debugWeatherCode.set(0);  // below 1: the forecast's code again
    // `debugRain` still stands at 10 here, while the kind comes from the snapshot again: code 71
    // gives snow.
    EXPECT_EQ(Precipitation::from(snapshotWith(71, 0.3)), (Precipitation{Kind::snow, 1.0}));
}

TEST(PrecipitationCells, EmittersForEachKind) {
    const auto rain = PrecipitationCells::cellsFor({Kind::rain, 1.0}, 1);
    ASSERT_EQ(rain.size(), 3);
    EXPECT_DOUBLE_EQ(rain[0].birthRate, 32);
    EXPECT_DOUBLE_EQ(rain[0].velocity, 145);
    EXPECT_DOUBLE_EQ(rain[0].velocityRange, 0.12 * 145);
    EXPECT_DOUBLE_EQ(rain[0].lifetime, 6);
    EXPECT_EQ(rain[0].image.size(), QSize(40, 40));  // a 20-point streak, 4 wide, in a square
    EXPECT_DOUBLE_EQ(rain[2].alpha, 0.28);

    const auto half = PrecipitationCells::cellsFor({Kind::drizzle, 0.5}, 0.5);
    ASSERT_EQ(half.size(), 1);
    // The scale multiplies the birth rate of drizzle: (3 + 8) × 0.5 = 5.5.
    EXPECT_DOUBLE_EQ(half[0].birthRate, (3 + 16 * 0.5) * 0.5);
    EXPECT_DOUBLE_EQ(half[0].lifetime, 12);

    const auto snow = PrecipitationCells::cellsFor({Kind::snow, 0.5}, 0.5);
    ASSERT_EQ(snow.size(), 3);
    EXPECT_DOUBLE_EQ(snow[0].birthRate, 26);  // the scale leaves snow alone
    EXPECT_DOUBLE_EQ(snow[0].lifetime, 16);
    EXPECT_EQ(snow[0].image.size(), QSize(14, 14));
    // Opaque in the middle and clear in the corner: the flake does not fill its square image.
    EXPECT_EQ(qAlpha(snow[0].image.pixel(7, 7)), 255);
    EXPECT_EQ(qAlpha(snow[0].image.pixel(0, 0)), 0);
}

TEST(PrecipitationCells, OnlyAChangeOfFallOrScaleRebuilds) {
    PrecipitationCells cells;
    QSignalSpy rebuilt(&cells, &PrecipitationCells::cellsChanged);
    cells.setKind("storm");
    cells.setIntensity(0.75);
    // Each setter that changes something rebuilds at once, so setting a kind and then an intensity
    // signals twice.
    ASSERT_EQ(rebuilt.size(), 2);
    EXPECT_EQ(cells.built().size(), 3);
    EXPECT_FALSE(cells.blinks());

    cells.setIntensity(0.75);
    cells.setFlash(true);  // taken only with the next real change
    EXPECT_EQ(rebuilt.size(), 2);
    EXPECT_FALSE(cells.blinks());
    // The new scale forces a rebuild, and that rebuild picks up the flash set before it.
    cells.setScale(0.5);
    EXPECT_EQ(rebuilt.size(), 3);
    EXPECT_TRUE(cells.blinks());

    // An empty kind clears the emitters, and the blinking ends with them although the flash is
    // still set.
    cells.setKind("");
    EXPECT_TRUE(cells.built().isEmpty());
    EXPECT_FALSE(cells.blinks());
}

TEST(PaintedPrecipitation, TheSkyIsFullFromTheStartAndFalls) {
    const auto cells = PrecipitationCells::cellsFor({Kind::rain, 0.6}, 1);
    const QSizeF panel(600, 200);
    // Just started without the pre-roll: nothing has reached the panel yet.
    EXPECT_TRUE(PaintedPrecipitation::particlesAt(cells, panel, 0.05).isEmpty());

    // Starting at this time instead of 0 gives a sky that is already full.
    const double t = PaintedPrecipitation::preRoll;
    const auto now = PaintedPrecipitation::particlesAt(cells, panel, t);
    EXPECT_GT(now.size(), 30);
    // A particle counts while any part of it is inside the panel vertically; sideways its centre
    // may lie up to 5 % of the width outside, from -30 to 630 here.
    for (const auto& p : now) {
        EXPECT_GT(p.centre.y() + p.size / 2, 0);
        EXPECT_LT(p.centre.y() - p.size / 2, panel.height());
        EXPECT_GE(p.centre.x(), -0.05 * panel.width());
        EXPECT_LE(p.centre.x(), 1.05 * panel.width());
        EXPECT_GT(p.alpha, 0);
        EXPECT_LE(p.alpha, 1);
    }
    // The same sky for the same time; a moment later the drops are lower.
    const auto again = PaintedPrecipitation::particlesAt(cells, panel, t);
    ASSERT_EQ(again.size(), now.size());
    EXPECT_EQ(again.first().centre, now.first().centre);
    // The panel is far taller than before, so that the drop looked for cannot have left at the
    // bottom in the meantime. The width stays at 600.
    const auto later = PaintedPrecipitation::particlesAt(cells, {600, 10000}, t + 0.1);
    const auto match = std::find_if(later.begin(), later.end(), [&](const auto& p) {
        // Emitter and index together identify a drop from one call to the next; its place in the
        // list may change as others come and go.
        return p.cell == now.first().cell && p.index == now.first().index;
    });
    ASSERT_NE(match, later.end());
    EXPECT_GT(match->centre.y(), now.first().centre.y());

    // A heavier rain puts more drops in the air.
    const auto heavy = PrecipitationCells::cellsFor({Kind::rain, 1.0}, 1);
    EXPECT_GT(PaintedPrecipitation::particlesAt(heavy, panel, t).size(), now.size());
}

TEST(PaintedPrecipitation, TheStormFlickersTwiceAtTheEndOfEveryCycle) {
    struct Case {
        double t, opacity;
    };
    // A cycle lasts 7 s and is dark up to 6.3. The first flicker peaks at 0.35 and is gone by
    // 6.51; the second peaks at 0.2 at 6.65 and fades to 0 at 7, so halfway, at 6.825, it is at
    // 0.1. The last two rows repeat the peaks in later cycles.
    for (const Case c : {Case{0, 0},
                         {3, 0},
                         {6.3, 0},
                         {6.405, 0.35},
                         {6.51, 0},
                         {6.65, 0.2},
                         {6.825, 0.1},
                         {7, 0},
                         {7 + 6.405, 0.35},
                         {70 + 6.65, 0.2}})
        EXPECT_NEAR(PaintedPrecipitation::flashOpacity(c.t), c.opacity, 1e-9) << c.t;
}

TEST(WeatherWidgetModel, FormatDegrees) {
    // Halves round away from zero, so -12.5 gives -13, and -0.4 becomes 0 without a minus sign.
    const std::pair<double, const char*> cases[] = {{21.5, "22°"}, {-0.5, "-1°"}, {-0.4, "0°"},
                                                    {21.4, "21°"}, {12.6, "13°"}, {-12.5, "-13°"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(WeatherWidgetModel::formatDegrees(value), QString::fromUtf8(text)) << value;
}

TEST(WeatherWidgetModel, TheClockShowsHourAndMinuteOnly) {
    const QDateTime time(QDate(2026, 12, 17), QTime(21, 5, 42));
    const std::pair<QLocale, const char*> cases[] = {
        {QLocale::c(), "21:05"},
        {QLocale(QLocale::Polish, QLocale::Poland), "21:05"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "9:05 PM"}};
    for (const auto& [locale, text] : cases) {
        // `clockText` takes no locale, so the test sets the default one, which holds for the whole
        // process.
        QLocale::setDefault(locale);
        EXPECT_EQ(WeatherWidgetModel::clockText(time), QString::fromUtf8(text))
            << locale.name().toStdString();
    }
    // Leaves the C locale behind, so that the last row's American format does not reach later
    // tests.
    QLocale::setDefault(QLocale::c());
}

}  // namespace

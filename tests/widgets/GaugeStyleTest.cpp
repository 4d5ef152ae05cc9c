/*
 * Pins down the pure calculations behind the gauges without creating a view: how stored text
 * becomes a style, how a reading becomes a shown fraction and text, and where the lamps, needle,
 * thermometer and ring lie for a given size. GaugeStyle prepares the value, and the static
 * functions of GaugeGraphicItem turn such a fraction into geometry, so most checks are small
 * tables or rectangles worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/QtPrinters.h"
#include "widgets/GaugeGraphicItem.h"
#include "widgets/GaugeStyle.h"

namespace {

using Kind = GaugeStyle::Kind;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Matching is exact in case and spacing, and anything else, the empty text included, falls back to
// Liquid instead of failing.
TEST(GaugeStyleTest, StoredTextNamesAStyleOnlyWhenExact) {
    const struct {
        const char* text;
        Kind style;
    } cases[] = {
        {"liquid", Kind::Liquid},     {"ring", Kind::Ring},    {"bar", Kind::Bar},
        {"segments", Kind::Segments}, {"dial", Kind::Dial},    {"digital", Kind::Digital},
        {"Ring", Kind::Liquid},       {"Dial", Kind::Liquid},  {"", Kind::Liquid},
        {"dial ", Kind::Liquid},      {"gauge", Kind::Liquid},
    };
    for (const auto& c : cases) EXPECT_EQ(GaugeStyle::fromStored(c.text), c.style) << c.text;
}

TEST(GaugeStyleTest, PickerOrderRawNamesAndLabels) {
    QStringList raws, labels;
    for (Kind style : GaugeStyle::allCases()) {
        raws << GaugeStyle::rawValue(style);
        labels << GaugeStyle::pickerLabel(style);
    }
    EXPECT_EQ(raws, (QStringList{"liquid", "ring", "bar", "segments", "dial", "digital"}));
    EXPECT_EQ(labels,
              (QStringList{"Płyn", "Pierścień", "Termometr", "Diody", "Licznik", "Cyfrowy"}));
}

// The value is clamped to 0..1 and then rounded to hundredths, so 0.125 gives 0.13 and 1.3 gives
// 1. A reading that is not a number draws as 0 but is written with a dash, which keeps it apart
// from a real 0%.
TEST(GaugeStyleTest, ShownFractionAndPercentStepInWholePercents) {
    const struct {
        double value;
        double shown;
        const char* text;
    } cases[] = {
        {0, 0, "0%"},       {1.3, 1, "100%"},     {0.42, 0.42, "42%"}, {0.7, 0.7, "70%"},
        {0.004, 0, "0%"},   {0.005, 0.01, "1%"},  // halves away from zero
        {0.996, 1, "100%"}, {0.125, 0.13, "13%"}, {-0.2, 0, "0%"},     {kNaN, 0, "–%"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(GaugeStyle::shownFraction(c.value), c.shown) << c.value;
        EXPECT_EQ(GaugeStyle::percentText(c.value), c.text) << c.value;
    }
}

TEST(GaugeStyleTest, LiquidLevelIsClampedButNotRounded) {
    EXPECT_EQ(GaugeStyle::liquidLevel(1.7), 1);
    EXPECT_EQ(GaugeStyle::liquidLevel(-0.2), 0);
    EXPECT_EQ(GaugeStyle::liquidLevel(0.4237), 0.4237);
    // Not a number passes through here, so whoever takes the level has to deal with it.
    EXPECT_TRUE(std::isnan(GaugeStyle::liquidLevel(kNaN)));
}

TEST(GaugeGraphicTest, LampsLightByTensWithAmberAndRedAtTheEnd) {
    const struct {
        double shown;
        int lit;
    } cases[] = {{0, 0}, {0.04, 0}, {0.05, 1}, {0.42, 4}, {0.7, 7}, {1, 10}};
    // Lamps round to the nearest tenth: 0.04 gives 0.4 and lights none, 0.05 gives 0.5 and lights
    // one, 0.42 gives 4.2 and lights four.
    for (const auto& c : cases) EXPECT_EQ(GaugeGraphicItem::litLamps(c.shown), c.lit) << c.shown;

    const QColor tint = Qt::cyan;
    const QColor amber = QColor::fromRgbF(1, 0.8f, 0.25f), red = QColor::fromRgbF(1, 0.32f, 0.3f);
    const QList<QColor> expected{tint, tint, tint, tint, tint, tint, amber, amber, red, red};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(GaugeGraphicItem::lampColor(i, tint), expected[i]) << i;

    // Ten equal lamps 2 apart, 6 in from the sides.
    const QList<QRectF> lamps = GaugeGraphicItem::lamps({140, 30});
    // 140 less two sides of 6 and nine gaps of 2 leaves 110, so each lamp is 11 wide and the next
    // starts 13 further on. The size is asserted first because first() and last() need a filled
    // list.
    ASSERT_EQ(lamps.size(), 10);
    EXPECT_EQ(lamps.first(), QRectF(6, 0, 11, 30));
    EXPECT_EQ(lamps.last(), QRectF(6 + 9 * 13, 0, 11, 30));
}

// The needle sweeps 180 degrees from −90, so 0.42 stands at −90 + 75.6 = −14.4.
TEST(GaugeGraphicTest, DialNeedleAndGeometry) {
    const struct {
        double shown;
        double angle;
    } cases[] = {{0, -90}, {0.42, -14.4}, {0.5, 0}, {1, 90}};
    for (const auto& c : cases)
        EXPECT_NEAR(GaugeGraphicItem::needleAngle(c.shown), c.angle, 1e-9) << c.shown;

    // Limited by the width: r = 60 / 2 − 3.
    const auto wide = GaugeGraphicItem::dial({60, 50});
    // The height would allow 1.6 × 50 / 2 − 3 = 37, so the smaller 27 from the width wins. The
    // centre then sits 0.35 of the radius below the middle.
    EXPECT_DOUBLE_EQ(wide.radius, 27);
    EXPECT_EQ(wide.centre, QPointF(30, 25 + 0.35 * 27));
    // Limited by the height: r = 1.6 × 20 / 2 − 3.
    const auto flat = GaugeGraphicItem::dial({100, 20});
    EXPECT_DOUBLE_EQ(flat.radius, 13);
}

TEST(GaugeGraphicTest, ThermometerBulbSitsOnTheBottomOfTheRoom) {
    // A room 60 high: 10 free at the bottom, a tube of 38, the bulb below it.
    const auto empty = GaugeGraphicItem::thermometer({40, 60}, 0);
    EXPECT_EQ(empty.tube, QRectF(14, 0, 12, 38));
    // The fill never gets shorter than the tube's width of 12, or its round end would be cut; half
    // of 38 is 19, already above that minimum.
    EXPECT_EQ(empty.fill, QRectF(14, 26, 12, 12));  // only the round end
    EXPECT_EQ(empty.bulb, QRectF(10, 30, 20, 20));
    // The bulb's centre is at 40 and the tube ends at 38, so the two overlap and read as one
    // shape.
    EXPECT_DOUBLE_EQ(empty.bulb.center().y() - empty.tube.bottom(), 2);
    EXPECT_EQ(GaugeGraphicItem::thermometer({40, 60}, 1).fill, empty.tube);
    EXPECT_EQ(GaugeGraphicItem::thermometer({40, 60}, 0.5).fill, QRectF(14, 19, 12, 19));
}

TEST(GaugeGraphicTest, RingIsASquareInsetByFour) {
    // The side is the shorter dimension less 4 at both ends, 40 − 8 = 32, and the square is
    // centred: (60 − 32) / 2 = 14 across.
    EXPECT_EQ(GaugeGraphicItem::ringCircle({60, 40}), QRectF(14, 4, 32, 32));
}

}  // namespace

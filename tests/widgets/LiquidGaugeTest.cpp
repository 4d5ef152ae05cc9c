/*
 * Tests the liquid gauge at two levels. The first tests drive LiquidLayers directly with explicit
 * times in seconds, where configure() sets colour, motion and level and layout() gives the size
 * and builds the layers; positions are then read at any moment with presentation(), with no real
 * waiting. The view tests load the QML and check when the tank asks the shared MotionClock for
 * frames and how it obeys reduced motion.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/MotionClock.h"
#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"
#include "widgets/LiquidLayerView.h"
#include "widgets/LiquidLayers.h"

namespace {

// The height of the front wave's centre line above the tank's bottom at `now`.
double surface(const LiquidLayers& liquid, double now) {
    // Heights here grow upwards and a layer's position is its centre. Taking off half the layer's
    // height gives its lower edge, and the wave's centre line lies the tank's height plus 4 above
    // that.
    const auto& front = liquid.front();
    const MotionValues v = front.layer.presentation(now);
    return v.position.y() - front.size.height() / 2 + liquid.bounds().height() + 4;
}

QList<double> bubbleOpacities(const LiquidLayers& liquid) {
    QList<double> out;
    // This is the layer's own opacity, which tells whether the bubble is in use at all, and not
    // the animated fade that presentation() gives.
    for (const auto& bubble : liquid.bubbles()) out << bubble.layer.opacity;
    return out;
}

// A tank 40 × 60 with the level placed at `level`, built at time 0.
LiquidLayers tank(double level, bool animated = true) {
    LiquidLayers liquid;
    liquid.configure(Qt::green, animated, level, 0);
    liquid.layout({40, 60}, 0);
    return liquid;
}

TEST(LiquidLayersTest, FirstLevelIsPlacedAtOnce) {
    LiquidLayers liquid = tank(0.5);
    EXPECT_DOUBLE_EQ(surface(liquid, 0), 30);  // (60 − 6) × 0.5 + 3
    // Having no position animation shows that the first level is placed and does not rise from
    // empty.
    EXPECT_FALSE(liquid.front().layer.has("position"));
    // Every layer is a wavelength wider than the tank and slides by it.
    EXPECT_DOUBLE_EQ(liquid.back().size.width(), 40 + 40 / 1.1);
    EXPECT_DOUBLE_EQ(liquid.front().size.width(), 40 + 40 / 0.9);
    EXPECT_EQ(liquid.front().layer.presentation(10.5).translationX, 0);  // one full loop
    // The back wave needs 7.5 s for a loop, so 3.75 s moves it half a wavelength. Sliding by a
    // whole wavelength makes the restart invisible.
    EXPECT_NEAR(liquid.back().layer.presentation(3.75).translationX, -(40 / 1.1) / 2, 1e-9);
    EXPECT_TRUE(liquid.isAnimating());
}

TEST(LiquidLayersTest, SmallChangesAndReadingsThatAreNotNumbersLeaveTheLiquid) {
    LiquidLayers liquid = tank(0.5);
    // A step of 0.0004 is too small to act on, so the old level is kept and no rise begins. The
    // next call shows the same for a reading that is not a number, which would otherwise spoil
    // every position.
    liquid.configure(Qt::green, true, 0.5004, 1);
    EXPECT_EQ(liquid.level(), 0.5);
    liquid.configure(Qt::green, true, std::numeric_limits<double>::quiet_NaN(), 1);
    EXPECT_EQ(liquid.level(), 0.5);
    EXPECT_FALSE(liquid.front().layer.has("position"));
}

TEST(LiquidLayersTest, ANewLevelRisesInOnePointFourSecondsAndRestartsTheBubbles) {
    LiquidLayers liquid = tank(0.5);
    const auto bubbleStart = liquid.bubbles()[0].layer.animations.value("rise").begin;
    liquid.configure(Qt::green, true, 0.8, 5);
    // The target is 54 × 0.8 + 3 = 46.2, reached at 5 + 1.4 = 6.4. At 5.7 only the bounds are
    // checked, since the easing decides the exact height.
    const double target = (60 - 6) * 0.8 + 3;
    EXPECT_DOUBLE_EQ(surface(liquid, 5), 30);
    const double halfway = surface(liquid, 5.7);
    EXPECT_GT(halfway, 30);
    EXPECT_LT(halfway, target);
    EXPECT_DOUBLE_EQ(surface(liquid, 6.4), target);
    // The bubbles' path ends below the surface, so a new level needs new paths that start at the
    // time of the change.
    EXPECT_EQ(liquid.bubbles()[0].layer.animations.value("rise").begin, 5);
    EXPECT_NE(bubbleStart, 5);
}

TEST(LiquidLayersTest, BubblesRiseFromTheBottomToBelowTheSurface) {
    LiquidLayers liquid = tank(0.5);
    EXPECT_EQ(bubbleOpacities(liquid), (QList<double>{1, 1, 1, 1}));
    const double radii[] = {1.4, 2.0, 2.6, 1.4};
    // Radii grow by 0.6 and start over after three, so bubble 3 has the size of bubble 0.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(liquid.bubbles()[k].radius, radii[k], 1e-9);
    // Bubble 0 starts its 9 s cycle at its offset 0 at the bottom, 0.2 of the width across.
    const MotionValues start = liquid.bubbles()[0].layer.presentation(0);
    EXPECT_EQ(start.position, QPointF(8, 2));
    // Read just before the cycle ends, because at exactly 9 s the next round would already put the
    // bubble back at the bottom.
    const MotionValues end = liquid.bubbles()[0].layer.presentation(9 - 1e-9);
    EXPECT_NEAR(end.position.x(), 12, 1e-6);
    EXPECT_NEAR(end.position.y(), 27, 1e-6);  // 3 below the surface
    EXPECT_NEAR(end.opacity, 0.3, 1e-6);
    // Bubble 1 is spread into its 12 s cycle: 1.618 × 4 s ahead.
    EXPECT_NEAR(liquid.bubbles()[1].layer.presentation(0).position.y(), 2 + 25 * (1.618 * 4 / 12),
                1e-6);
}

TEST(LiquidLayersTest, NoBubblesWhileTheSurfaceIsLow) {
    for (double level : {0.0, 0.1}) {  // 3 and 8.4 above the bottom
        LiquidLayers liquid = tank(level);
        EXPECT_EQ(bubbleOpacities(liquid), (QList<double>{0, 0, 0, 0})) << level;
        EXPECT_FALSE(liquid.bubbles()[0].layer.has("rise"));
    }
}

TEST(LiquidLayersTest, ReducedMotionStopsWavesAtTheNextRebuildAndMovesTheLevelAtOnce) {
    LiquidLayers liquid = tank(0.5);
    // The level and size are unchanged, so nothing is rebuilt and the waves already running are
    // left alone.
    liquid.configure(Qt::green, false, 0.5, 1);
    EXPECT_TRUE(liquid.front().layer.has("wave"));  // running waves carry on
    liquid.configure(Qt::green, false, 0.8, 2);
    EXPECT_DOUBLE_EQ(surface(liquid, 2), (60 - 6) * 0.8 + 3);
    EXPECT_EQ(bubbleOpacities(liquid), (QList<double>{0, 0, 0, 0}));
    // A new size forces a rebuild, and this one is made with motion off, so no wave is added
    // again.
    liquid.layout({40, 80}, 3);
    EXPECT_FALSE(liquid.front().layer.has("wave"));
    EXPECT_FALSE(liquid.back().layer.has("wave"));
    EXPECT_FALSE(liquid.isAnimating());
}

TEST(LiquidLayersTest, ResizingRebuildsAndPlacesTheSurfaceAtOnce) {
    LiquidLayers liquid = tank(0.5);
    liquid.configure(Qt::green, true, 0.8, 1);  // still rising when resized
    // The rise begun at 1 would last until 2.4. The rebuild drops it and places the surface for
    // the new height, 94 × 0.8 + 3 = 78.2.
    liquid.layout({40, 100}, 1.5);
    EXPECT_EQ(liquid.builtSize(), QSizeF(40, 100));
    EXPECT_DOUBLE_EQ(surface(liquid, 1.5), (100 - 6) * 0.8 + 3);
    EXPECT_EQ(liquid.front().layer.animations.value("wave").begin, 1.5);
}

TEST(LiquidLayersTest, AnEmptyTankBuildsNothingUntilItHasASize) {
    LiquidLayers liquid;
    liquid.configure(Qt::green, true, 0.5, 0);
    // With no width there is nothing to build, but the level is remembered, so the first real size
    // places the surface at 30 without another configure().
    liquid.layout({0, 60}, 0);
    EXPECT_FALSE(liquid.isAnimating());
    EXPECT_TRUE(liquid.front().path.isEmpty());
    liquid.layout({40, 60}, 1);
    EXPECT_DOUBLE_EQ(surface(liquid, 1), 30);
}

class LiquidGaugeViewTest : public ::testing::Test {
protected:
    FakePlatform platform;
};

TEST_F(LiquidGaugeViewTest, TakesFramesOnlyWhileVisibleAndMoving) {
    ViewHarness view("LiquidGauge.qml", {60, 100},
                     {{"value", 0.5}, {"icon", "cpu"}, {"detail", "48°C"}});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    auto* tank = qobject_cast<LiquidLayerView*>(view.find("liquidTank"));
    ASSERT_TRUE(tank);
    EXPECT_TRUE(tank->moving());
    EXPECT_TRUE(MotionClock::shared().isRunning());
    EXPECT_EQ(view.find("percentLine")->property("text").toString(), "50%");
    EXPECT_TRUE(view.find("detailLine")->isVisible());

    view.root()->setVisible(false);
    EXPECT_FALSE(tank->moving());
    // The hidden tank must let go of the shared clock as well, or frames would go on being made
    // for something nobody sees.
    EXPECT_FALSE(MotionClock::shared().isRunning());
    view.root()->setVisible(true);
    EXPECT_TRUE(tank->moving());
}

TEST_F(LiquidGaugeViewTest, ReducedMotionBuildsAStillTank) {
    // Set before the view is built, so the waves are never started; changing it later would leave
    // running ones until a rebuild.
    platform.reduceMotion.set(true);
    ViewHarness view("LiquidGauge.qml", {60, 100}, {{"value", 1.7}});
    auto* tank = qobject_cast<LiquidLayerView*>(view.find("liquidTank"));
    ASSERT_TRUE(tank);
    EXPECT_FALSE(tank->animated());
    EXPECT_FALSE(tank->moving());
    // The level is clamped to 1 before it reaches the layers, so 1.7 fills the tank and no more.
    EXPECT_EQ(tank->layers().level(), 1);
    EXPECT_EQ(view.find("percentLine")->property("text").toString(), "100%");
    EXPECT_FALSE(view.find("detailLine")->isVisible());
}

}  // namespace

/*
 * Checks the themes' moving decorations by their numbers instead of by pictures. Clock seconds are
 * passed in as plain values, so a test can ask for second 75 without waiting. The first test
 * covers the animation arithmetic on its own; the later ones lay out a view through `built` and
 * read its layers, their named animations and the lines or pieces drawn at a given second. An
 * animation's `begin` serves as the trace of a rebuild: it stays when a layer is kept and jumps to
 * the current second when the animation is added again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fakes/FakePlatform.h"
#include "notch/NotchShape.h"
#include "views/ThemeMotionView.h"

namespace {

using Part = ThemeMotionView::Part;
using Property = MotionAnimation::Property;

// The lambda holds its own copy of the shape, so the returned function stays valid after this call
// ends.
ThemeMotionView::PathFor notchOutline() {
    const NotchShape shape{22, 54, false};
    return [shape](const QRectF& rect) { return shape.path(rect); };
}

// A view of `theme` laid out at `size` at clock second `now`.
ThemeMotionView built(NotchTheme theme, QSizeF size, bool animated = true, double now = 0) {
    ThemeMotionView view;
    // Both calls get the same second, so whatever they start begins at `now`. The size goes in
    // first, which gives `update` real bounds to work with.
    view.resize(size, now);
    view.update(theme, Qt::white, animated, notchOutline(), now);
    return view;
}

// Applies the animation to fresh values and reads one back. Opacity starts at -1, outside its real
// range, so an animation that leaves it alone can't pass for one that sets 0 or 1. Properties
// without a case of their own read the dash phase.
double valueAt(const MotionAnimation& a, double elapsed, Property property) {
    MotionValues v;
    v.opacity = -1;
    a.apply(elapsed, v);
    switch (property) {
        case Property::TranslationX:
            return v.translationX;
        case Property::TranslationY:
            return v.translationY;
        case Property::Opacity:
            return v.opacity;
        case Property::PositionX:
            return v.position.x();
        default:
            return v.dashPhase;
    }
}

TEST(MotionAnimationTest, PlaysFromToReversingGroupedAndKeyed) {
    using A = MotionAnimation;
    // A child of 2 s inside a period of 5 s. Second 6 is 1 s into the second round, half of the
    // child's run, hence 50; at second 4 the child is over and the value is back at 0.
    A group = A::group({A::basic(Property::TranslationX, 0, 100, 2)}, 5);
    group.repeatingForever();
    struct Case {
        const char* name;
        A animation;
        double elapsed;
        Property property;
        double expected;
    };
    // The fall is 6 points a second: 15 s plus an offset of 15 gives -180, and 75 s wraps to 15 s,
    // or -90. Reversing makes a cycle of 4 s, so second 3 is halfway back. The key times are
    // fractions of the duration: 0.1 lies midway between 0 and 0.2, and 0.6 midway between 0.2 and
    // 1.
    const Case cases[] = {
        {"halfway", A::basic(Property::TranslationY, 0, -360, 60), 30, Property::TranslationY,
         -180},
        {"offset shifts the phase", A::basic(Property::TranslationY, 0, -360, 60).offsetBy(15), 15,
         Property::TranslationY, -180},
        {"forever wraps", A::basic(Property::TranslationY, 0, -360, 60).repeatingForever(), 75,
         Property::TranslationY, -90},
        {"done leaves the value", A::basic(Property::TranslationY, 0, -360, 60), 61,
         Property::TranslationY, 0},
        {"reverses on the way back",
         A::basic(Property::Opacity, 0, 1, 2).reversing().repeatingForever(), 3, Property::Opacity,
         0.5},
        {"group plays its child", group, 6, Property::TranslationX, 50},
        {"group waits out its period", group, 4, Property::TranslationX, 0},
        {"keyframes rise", A::keyframes(Property::Opacity, {0, 1, 0}, {0, 0.2, 1}, 1), 0.1,
         Property::Opacity, 0.5},
        {"keyframes fall", A::keyframes(Property::Opacity, {0, 1, 0}, {0, 0.2, 1}, 1), 0.6,
         Property::Opacity, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(valueAt(c.animation, c.elapsed, c.property), c.expected, 1e-9) << c.name;
}

TEST(ThemeMotionTest, BubblesRiseAtTheirOwnPace) {
    FakePlatform platform;
    const ThemeMotionView view = built(NotchTheme::Bubble, {640, 200});
    ASSERT_EQ(view.bubbles().size(), 14);
    QList<double> radii;
    for (const auto& b : view.bubbles()) radii << b.radius;
    // Each radius is the one before plus 14, less 23 once the sum passes 30, so neighbours differ
    // clearly in size while all stay between 8 and 29.
    EXPECT_EQ(radii, (QList<double>{8, 22, 13, 27, 18, 9, 23, 14, 28, 19, 10, 24, 15, 29}));

    struct Case {
        int i;
        double fraction, rise, riseOffset, sway, swayOffset;
    };
    // The values follow from the index alone. For bubble 13 the fraction is what is left of 13 *
    // 0.919 = 11.947 after the whole part, and the rise offset is 13 * 3.1 = 40.3.
    const Case cases[] = {
        {0, 0, 60, 0, 2.5, 0}, {1, 0.919, 40, 3.1, 3.1, 1}, {13, 0.947, 24, 40.3, 3.1, 13}};
    for (const Case& c : cases) {
        const auto& b = view.bubbles()[c.i];
        EXPECT_DOUBLE_EQ(b.fraction, c.fraction) << c.i;
        const MotionAnimation rise = b.layer.animations.value("rise").animation;
        EXPECT_DOUBLE_EQ(rise.duration, c.rise) << c.i;
        EXPECT_DOUBLE_EQ(rise.timeOffset, c.riseOffset) << c.i;
        // Far enough for the largest bubble: it waits at 200 + 58 = 258 and ends at -102, above
        // the top edge.
        EXPECT_EQ(rise.to, -360);
        const MotionAnimation sway = b.layer.animations.value("sway").animation;
        EXPECT_DOUBLE_EQ(sway.duration, c.sway) << c.i;
        EXPECT_DOUBLE_EQ(sway.timeOffset, c.swayOffset) << c.i;
        EXPECT_TRUE(sway.autoreverses);
        // Waiting one diameter below the bottom edge.
        EXPECT_EQ(b.layer.position, QPointF(c.fraction * 640, 200 + 2 * b.radius)) << c.i;
    }
}

// Two QImages with the same cache key share one picture, so comparing keys shows whether a sprite
// was drawn again.
TEST(ThemeMotionTest, BubbleSpritesAreDrawnOncePerRadius) {
    const QImage first = ThemeMotionView::bubbleSprite(22);
    // Four times the radius: a diameter of 44 points at two pixels a point.
    EXPECT_EQ(first.size(), QSize(88, 88));
    // Another view, on another screen, takes the cached picture.
    EXPECT_EQ(ThemeMotionView::bubbleSprite(22.7).cacheKey(), first.cacheKey());
    // Since 22.7 shares the sprite of 22 and not of 23, the radius is cut to its whole part, not
    // rounded.
    EXPECT_NE(ThemeMotionView::bubbleSprite(23).cacheKey(), first.cacheKey());
    // A clear middle, a visible rim.
    EXPECT_EQ(first.pixelColor(44, 60).alpha(), 0);
    EXPECT_GT(first.pixelColor(1, 44).alpha(), 40);
}

TEST(ThemeMotionTest, StarsTwinkleAtTheirOwnPlaces) {
    FakePlatform platform;
    const ThemeMotionView view = built(NotchTheme::Galaxy, {500, 300});
    ASSERT_EQ(view.stars().size(), 110);
    const auto& star0 = view.stars()[0];
    EXPECT_EQ(star0.layer.position, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(star0.radius, 0.5);
    EXPECT_DOUBLE_EQ(star0.layer.opacity, 0.3);
    EXPECT_DOUBLE_EQ(star0.layer.animations.value("twinkle").animation.duration, 0.8);
    const auto& star1 = view.stars()[1];
    EXPECT_DOUBLE_EQ(star1.radius, 1.6);
    EXPECT_DOUBLE_EQ(star1.layer.opacity, 0.83);
    EXPECT_EQ(star1.unit, QPointF(0.919, 0.729));
    const MotionAnimation twinkle = star1.layer.animations.value("twinkle").animation;
    EXPECT_DOUBLE_EQ(twinkle.duration, 0.9);
    EXPECT_DOUBLE_EQ(twinkle.timeOffset, 0.37);
    EXPECT_DOUBLE_EQ(twinkle.from, 0.15);
    // The twinkle peaks at the star's own resting opacity, so a star that holds still is as bright
    // as a moving one at its brightest.
    EXPECT_DOUBLE_EQ(twinkle.to, 0.83);

    // The meteor shows only while it streaks, once every 6 seconds.
    EXPECT_EQ(view.meteor().presentation(0).opacity, 0);
    EXPECT_NEAR(view.meteor().presentation(0.14).opacity, 1, 1e-9);
    EXPECT_EQ(view.meteor().presentation(3).opacity, 0);
    // Second 6.35 is 0.35 s into the second streak. The place scales with the view: (337.5, 97.5)
    // in 500 by 300.
    EXPECT_EQ(view.meteor().presentation(6.35).position, QPointF(0.675 * 500, 0.325 * 300));
    EXPECT_EQ(view.attached(), (QList<Part>{Part::Stars, Part::Meteor, Part::Ring}));
}

TEST(ThemeMotionTest, NeonRunnerLightsOneDashPerTurn) {
    FakePlatform platform;
    const ThemeMotionView view = built(NotchTheme::Neon, {200, 32});
    ASSERT_EQ(view.runnerDash().size(), 2);
    // Dash and gap add up to 464, twice the width plus height of 200 by 32, and the dash is 7% of
    // that. The run shifts the phase by the same 464, so the pattern meets itself when the turn
    // starts over.
    EXPECT_DOUBLE_EQ(view.runnerDash()[0], 32.48);
    EXPECT_DOUBLE_EQ(view.runnerDash()[1], 431.52);
    const MotionAnimation run = view.runner().animations.value("run").animation;
    EXPECT_EQ(run.from, 0);
    EXPECT_EQ(run.to, -464);
    EXPECT_EQ(run.duration, 9);

    // The dash comes back as separate straight lines wherever the outline bends, so its length is
    // their sum.
    auto litLength = [&](double now) {
        double length = 0;
        for (const QLineF& l : view.runnerSegments(now)) length += l.length();
        return length;
    };
    // The dash starts at the top-left corner and moves on along the outline.
    const QList<QLineF> atStart = view.runnerSegments(0);
    ASSERT_FALSE(atStart.isEmpty());
    EXPECT_EQ(atStart.first().p1(), QPointF(0, 0));
    EXPECT_NEAR(litLength(0), 32.48, 1e-6);
    EXPECT_NEAR(litLength(2), 32.48, 1e-6);
    EXPECT_NE(view.runnerSegments(2).first().p1(), QPointF(0, 0));
}

TEST(ThemeMotionTest, OnlyANewThemeTintOrSwitchRebuilds) {
    FakePlatform platform;
    ThemeMotionView view = built(NotchTheme::Terminal, {300, 100}, true, 0);
    // `update` returns true when it rebuilds the decorations, and the generation counts those
    // rebuilds.
    const int generation = view.generation();
    const double rollBegin = view.band().animations.value("roll").begin;

    // A new outline only lays the layers out again; the roll runs on.
    const NotchShape island{0, 20, true};
    EXPECT_FALSE(view.update(
        NotchTheme::Terminal, Qt::white, true, [island](const QRectF& r) { return island.path(r); },
        5));
    EXPECT_EQ(view.generation(), generation);
    EXPECT_EQ(view.band().animations.value("roll").begin, rollBegin);

    // A new size adds the roll again with the new extent.
    view.resize({300, 160}, 7);
    EXPECT_EQ(view.band().animations.value("roll").begin, 7);
    // One and a half times the new height of 160. The old extent would no longer fit, which is why
    // the roll can't simply run on as it does for a new outline.
    EXPECT_EQ(view.band().animations.value("roll").animation.to, 240);
    EXPECT_EQ(view.builtSize(), QSizeF(300, 160));

    // Bounds of a point or less place nothing.
    view.resize({1, 160}, 8);
    EXPECT_EQ(view.builtSize(), QSizeF(300, 160));

    // Only the tint differs from the last call, and that alone is enough to rebuild.
    EXPECT_TRUE(view.update(NotchTheme::Terminal, Qt::red, true, notchOutline(), 9));
    EXPECT_EQ(view.generation(), generation + 1);
    EXPECT_TRUE(view.update(NotchTheme::Luxe, Qt::red, true, notchOutline(), 9));
    EXPECT_EQ(view.attached(), QList<Part>{Part::Shine});
}

TEST(ThemeMotionTest, GalaxyRingTurnsThroughResizes) {
    FakePlatform platform;
    ThemeMotionView view = built(NotchTheme::Galaxy, {400, 100}, true, 0);
    view.resize({600, 250}, 3);
    // The spin is the same at every size and keeps its start, while the meteor's path depends on
    // the bounds and starts anew.
    EXPECT_EQ(view.conic().animations.value("spin").begin, 0);
    EXPECT_EQ(view.meteor().animations.value("meteor").begin, 3);
    // The diagonal of 600 by 250 is 650, so the wheel is 715 across and still covers the corners
    // at every angle.
    EXPECT_DOUBLE_EQ(view.conicDiameter(), 1.1 * std::hypot(600, 250));

    // The ring's colours follow the wheel around the outline and turn with it.
    const auto before = view.ringPieces(0);
    const auto later = view.ringPieces(3.5);
    ASSERT_EQ(before.size(), later.size());
    ASSERT_FALSE(before.isEmpty());
    EXPECT_NE(before.first().color, later.first().color);
    // Each piece carries a single colour, so short pieces are what make the ring look like a
    // smooth gradient.
    for (const auto& piece : before) EXPECT_LE(piece.line.length(), 6 + 1e-9);

    // Classic empties the view; galaxy again builds new stars.
    view.update(NotchTheme::Classic, Qt::white, true, notchOutline(), 4);
    EXPECT_TRUE(view.attached().isEmpty());
    EXPECT_TRUE(view.stars().isEmpty());
    EXPECT_FALSE(view.isAnimating());
    view.update(NotchTheme::Galaxy, Qt::white, true, notchOutline(), 5);
    EXPECT_EQ(view.stars().size(), 110);
    EXPECT_EQ(view.conic().animations.value("spin").begin, 5);
}

TEST(ThemeMotionTest, ReducedMotionPlacesEverythingAndMovesNothing) {
    FakePlatform platform;
    for (NotchTheme theme : NotchTheme::allCases()) {
        const ThemeMotionView view = built(theme, {500, 200}, false);
        EXPECT_FALSE(view.isAnimating()) << theme.rawName().toStdString();
    }
    // Never animated, the runner strokes the whole outline.
    const ThemeMotionView still = built(NotchTheme::Neon, {200, 32}, false);
    // No dash pattern means a solid line, so the sum below far exceeds the 32.48 of a single dash.
    EXPECT_TRUE(still.runnerDash().isEmpty());
    double whole = 0;
    for (const QLineF& l : still.runnerSegments(4)) whole += l.length();
    EXPECT_GT(whole, 300);

    // Turned on later, the running decorations stop where they were built.
    ThemeMotionView view = built(NotchTheme::Neon, {200, 32}, true);
    EXPECT_TRUE(view.isAnimating());
    view.update(NotchTheme::Neon, Qt::white, false, notchOutline(), 2);
    EXPECT_FALSE(view.isAnimating());
    // Built while animated, the runner keeps its dash and gap. Were it still running, second 4
    // would find the dash about 206 points along instead of at the corner.
    EXPECT_EQ(view.runnerDash().size(), 2);
    EXPECT_EQ(view.runnerSegments(4).first().p1(), QPointF(0, 0));
}

}  // namespace

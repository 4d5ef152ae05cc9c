/*
 * Follows an opening through the notch state, the content effect and the outline's size. A look is
 * turned into a transform and judged by where it puts points of the content. The state cases run
 * on the fake platform's clock: expanding starts a short dropping phase, during which the start
 * size holds, and advancing the clock past the style's delay ends it. The style has to be stored
 * before the state expands.
 */
#include <gtest/gtest.h>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchSizes.h"
#include "platform/UserDefaults.h"
#include "views/NotchRootViewModel.h"
#include "views/OpenContentEffect.h"
#include "views/OpenEffect.h"

namespace {

TEST(OpenEffectTest, ContentLooksMoveFromStartToRest) {
    const QSizeF size(600, 200);
    struct Case {
        OpenAnimation::Style style;
        double progress;
        QPointF topLeft;  // where the content's top-left corner lands
        double opacity;
    };
    // Scaling is about the middle of the top edge, x = 300. Zoom at 0.35 puts the corner at 300 -
    // 105 = 195. Mist starts larger than its final size, so its corner lies at -21, outside the
    // panel.
    const Case cases[] = {
        {OpenAnimation::Zoom, 0, {300 - 0.35 * 300, 0}, 0},
        {OpenAnimation::Zoom, 1, {0, 0}, 1},
        {OpenAnimation::Curtain, 0, {0, -320}, 1},
        {OpenAnimation::Curtain, 0.5, {0, -160}, 1},
        {OpenAnimation::Wave, 0, {300 - 0.12 * 300, 0}, 0},
        {OpenAnimation::Mist, 0, {300 - 1.07 * 300, -10}, 0},
        {OpenAnimation::Drop, 0, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        const ContentLook look = OpenEffect{c.style, true}.lookAt(c.progress);
        const QPointF corner = look.transform(size).map(QPointF(0, 0));
        EXPECT_NEAR(corner.x(), c.topLeft.x(), 1e-6) << c.style << " at " << c.progress;
        EXPECT_NEAR(corner.y(), c.topLeft.y(), 1e-6) << c.style << " at " << c.progress;
        EXPECT_DOUBLE_EQ(look.opacity, c.opacity) << c.style << " at " << c.progress;
    }
    // The flip hangs from the top edge: the top stays, the rest folds up almost flat.
    const QTransform flip = OpenEffect{OpenAnimation::Flip, true}.lookAt(0).transform(size);
    EXPECT_NEAR(flip.map(QPointF(300, 0)).y(), 0, 1e-9);
    // The bottom edge, 200 below the hinge, comes to 200 * cos 88° ≈ 7 before any perspective.
    EXPECT_LT(flip.map(QPointF(300, 200)).y(), 10);
    // Gummy shears the squashed content; at rest nothing moves.
    const OpenEffect gummy{OpenAnimation::Gummy, true};
    EXPECT_TRUE(gummy.lookAt(1).transform(size).isIdentity());
    const QTransform squashed = gummy.lookAt(0).transform(size);
    // The two points share their x, so only shear can set them apart; scaling alone would move
    // both alike.
    EXPECT_NE(squashed.map(QPointF(0, 100)).x(), squashed.map(QPointF(0, 0)).x());
}

TEST(OpenEffectTest, ContentRestsOnlyOnceTheNotchIsOpenAndSettled) {
    FakePlatform platform;
    platform.defaults.setValue("openAnimation", "duo");
    NotchState::Geometry plain;
    plain.notchSize = {120, 7};
    NotchState state(plain);
    OpenContentEffect effect;
    effect.setNotchState(&state);
    effect.setStyle("duo");
    effect.setSize({600, 200});
    EXPECT_FALSE(effect.resting());

    state.setIsExpanded(true);
    EXPECT_TRUE(state.dropping());
    // Being expanded isn't enough: while the state is still dropping, the content has to keep its
    // start look.
    EXPECT_FALSE(effect.resting());
    platform.clock.advance(0.05);
    EXPECT_TRUE(effect.resting());

    // Folded, the duo shows its upper half and a short band; at rest all of it.
    EXPECT_NEAR(effect.visibleHeight(), 100 + 100 * std::cos(1.45), 1e-9);
    // Resting only allows the content to unfold. The progress is still 0 here, so the folded
    // values hold until it is set.
    EXPECT_NEAR(effect.creaseOpacity(), 0.55, 1e-9);
    effect.setProgress(1);
    EXPECT_EQ(effect.visibleHeight(), 200);
    EXPECT_EQ(effect.creaseOpacity(), 0);
}

TEST(OpenEffectTest, TheOutlineStartsAtTheStylesStartSize) {
    FakePlatform platform;
    NotchState::Geometry plain;
    plain.notchSize = {120, 7};
    NotchState state(plain);
    NotchRootViewModel notch;
    notch.setNotchState(&state);
    struct Case {
        const char* style;
        QSizeF start;
    };
    // The open size is read from a first opening, and the state is closed again so that the loop
    // starts collapsed.
    const QSizeF open = [&] {
        state.setIsExpanded(true);
        const QSizeF size = NotchSizes(state).expandedSize();
        state.setIsExpanded(false);
        return size;
    }();
    const Case cases[] = {
        {"bubble", {108, 108}},          // a square of the top base 32 + 76
        {"drop", {136, 90}},             // the resting effect size
        {"unfold", {open.width(), 40}},  // a strip under the top edge
        {"spring", open},                // no start size
    };
    for (const Case& c : cases) {
        // Each round stores its style first, since the opening takes its delay and start size from
        // it.
        platform.defaults.setValue("openAnimation", c.style);
        state.setIsExpanded(true);
        ASSERT_TRUE(state.dropping()) << c.style;
        // Without a start size of its own, "spring" has the open size already during the dropping
        // phase.
        EXPECT_EQ(notch.frameSize(), c.start) << c.style;
        // One second is longer than the delay of the styles listed here, so the phase is over.
        platform.clock.advance(1);
        EXPECT_EQ(notch.frameSize(), open) << c.style;
        state.setIsExpanded(false);
    }
}

}  // namespace

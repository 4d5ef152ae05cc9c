/*
 * Checks the pet's animations by sampling them at chosen times, so nothing is drawn or waited for.
 * Rebuilding a scene gives it a size, kind, mood and start time; its layers then hold resting
 * values and animations, and presentation gives the values at an absolute time. The mood decides
 * which effects exist, whether the eyes show, what follows the mouse and whether tricks play.
 * Offsets grow with the view's side and positive y points up.
 */
#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "pet/PetScene.h"

namespace {

using Mood = NotchPet::Mood;
using Property = MotionAnimation::Property;
// Side of the square view. Expected offsets are fractions of it, so 0.07 * S is 1.68.
constexpr double S = 24;

// The given time is where the animations start counting, so later samples must be start plus
// elapsed time, not elapsed time alone.
PetScene built(Mood mood, double now = 0) {
    PetScene scene;
    scene.rebuild({S, S}, NotchPet::Kind::Fox, mood, 2, now);
    return scene;
}

TEST(KeyframeTest, ValuesAtFixedTimes) {
    // Stepping holds each value until the next key instead of blending: 1 up to 0.94 * 4.2 = 3.948
    // s, 2 up to 4.074 s, then 1 until the cycle starts over at 4.2 s.
    const MotionAnimation blink =
        MotionAnimation::keyframes(Property::Contents, {1, 2, 1}, {0, 0.94, 0.97}, 4.2)
            .stepping()
            .repeatingForever();
    // With no key times the six values are spread evenly, 0.6 / 5 = 0.12 s apart; at 0.06 s the
    // rotation is halfway from 0 to 0.2.
    const MotionAnimation wiggle =
        MotionAnimation::keyframes(Property::Rotation, {0, 0.2, -0.2, 0.2, -0.2, 0}, {}, 0.6);
    // One way takes 1.6 s, so a full cycle takes 3.2 s. At 2.4 s it is halfway back, between 1.05
    // and 1.
    const MotionAnimation breathe =
        MotionAnimation::basic(Property::ScaleY, 1, 1.05, 1.6).reversing().repeatingForever();
    struct Case {
        // A reference to one of the animations above, which must therefore outlive the table.
        const MotionAnimation& animation;
        double elapsed;
        std::function<double(const MotionValues&)> read;
        double expected;
    };
    auto contents = [](const MotionValues& v) { return double(v.contents); };
    auto rotation = [](const MotionValues& v) { return v.rotation; };
    auto scaleY = [](const MotionValues& v) { return v.scaleY; };
    const Case cases[] = {
        {blink, 0, contents, 1},
        {blink, 0.93 * 4.2, contents, 1},
        {blink, 0.95 * 4.2, contents, 2},
        {blink, 0.98 * 4.2, contents, 1},
        {blink, 4.2 + 0.95 * 4.2, contents, 2},  // every period again
        {wiggle, 0.12, rotation, 0.2},           // evenly spaced keys, a fifth apart
        {wiggle, 0.06, rotation, 0.1},
        {wiggle, 0.7, rotation, 0},  // played once: the layer's own value after it
        {breathe, 1.6, scaleY, 1.05},
        {breathe, 2.4, scaleY, 1.025},  // on its way back
        {breathe, 3.2, scaleY, 1},
    };
    for (const Case& c : cases) {
        // Fresh values for each case: an animation that has ended leaves them untouched, which is
        // how the finished wiggle reads 0.
        MotionValues values;
        c.animation.apply(c.elapsed, values);
        EXPECT_NEAR(c.read(values), c.expected, 1e-9) << c.elapsed;
    }
}

TEST(PetSceneTest, ANarrowViewIsNotBuiltUntilItGrows) {
    FakePlatform platform;
    PetScene scene;
    // Too small to draw, so the rebuild leaves the scene empty rather than failing, and a later
    // rebuild of the same object at a usable size fills it.
    scene.rebuild({1, 1}, NotchPet::Kind::Fox, Mood::Awake, 2, 0);
    EXPECT_FALSE(scene.isBuilt());
    EXPECT_TRUE(scene.frame(0).items.isEmpty());
    scene.rebuild({22, 22}, NotchPet::Kind::Fox, Mood::Awake, 2, 0);
    EXPECT_TRUE(scene.isBuilt());
    EXPECT_EQ(scene.frame(0).items.size(), 2);  // face and eyes
}

TEST(PetSceneTest, AwakeBlinksFaceAndEyesTogether) {
    FakePlatform platform;
    const PetScene scene = built(Mood::Awake);
    EXPECT_FALSE(scene.eyesHidden());
    EXPECT_EQ(scene.face().presentation(0.5).contents, scene.faceIndex());
    // The blink is split over two layers that must agree: at 3.99 s the face shows its closed
    // picture while the eyes, drawn on top, are transparent.
    EXPECT_EQ(scene.face().presentation(0.95 * 4.2).contents, scene.closedIndex());
    EXPECT_EQ(scene.eyes().presentation(0.95 * 4.2).opacity, 0);
    EXPECT_EQ(scene.eyes().presentation(0.5).opacity, 1);
    EXPECT_NEAR(scene.body().presentation(1.6).scaleY, 1.05, 1e-9);
}

TEST(PetSceneTest, SleepingClosesTheEyesAndSendsLettersUp) {
    FakePlatform platform;
    // Starts at 10 rather than 0, so that samples taken without regard to the start time would
    // fail.
    const PetScene scene = built(Mood::Sleeping, 10);
    EXPECT_TRUE(scene.eyesHidden());
    EXPECT_FALSE(scene.face().has("blink"));
    EXPECT_EQ(scene.face().presentation(13).contents, scene.closedIndex());
    ASSERT_EQ(scene.effects().size(), 2);
    const auto& first = scene.effects()[0].layer;
    const auto& second = scene.effects()[1].layer;
    // The second letter's cycle runs 1.5 s behind the first.
    EXPECT_NEAR(first.presentation(10.9).opacity, 0.9, 1e-9);
    // Only 0.9 s have passed, less than the second letter's 1.5 s delay, so it must still be
    // invisible; at 12.4 it has reached the same point as the first had at 10.9.
    EXPECT_EQ(second.presentation(10.9).opacity, 0);
    EXPECT_NEAR(second.presentation(12.4).opacity, 0.9, 1e-9);
    // After 3 s the first letter is back where it began its cycle; halfway through, at 11.5, it
    // has risen by 0.21 * 24 = 5.04.
    EXPECT_NEAR(first.presentation(13).position.y() - first.position.y(), 0, 1e-9);
    EXPECT_NEAR(first.presentation(11.5).position.y() - first.position.y(), 0.21 * S, 1e-9);
}

TEST(PetSceneTest, HidingClipsTheSunkBodyThatPeeksNowAndThen) {
    FakePlatform platform;
    const PetScene scene = built(Mood::Hiding);
    EXPECT_TRUE(scene.frame(0).clip);
    // The body sits 14.88 below its usual place and at 3 s has come up to 6 below it. Without the
    // clip the sunk part would be drawn outside the view.
    EXPECT_NEAR(scene.body().presentation(1).position.y(), -0.62 * S, 1e-9);
    EXPECT_NEAR(scene.body().presentation(3).position.y(), -0.25 * S, 1e-9);
    EXPECT_FALSE(built(Mood::Awake).frame(0).clip);
}

TEST(PetSceneTest, EachMoodShowsItsFaceAndEffects) {
    FakePlatform platform;
    struct Case {
        Mood mood;
        bool eyesHidden;
        QStringList effects;
    };
    // Effects are compared in order and with repeats, so a mood with two letters or two wisps of
    // steam needs both.
    const Case cases[] = {
        {Mood::Awake, false, {}},      {Mood::Sleeping, true, {"z", "z"}},
        {Mood::Hot, false, {"sweat"}}, {Mood::Dancing, true, {}},
        {Mood::Hiding, false, {}},     {Mood::Watching, false, {"popcorn"}},
        {Mood::Typing, true, {}},      {Mood::Coffee, false, {"steam", "steam"}},
    };
    for (const Case& c : cases) {
        const PetScene scene = built(c.mood);
        QStringList effects;
        for (const auto& effect : scene.effects()) effects << effect.name;
        EXPECT_EQ(scene.eyesHidden(), c.eyesHidden) << NotchPet::rawValue(c.mood).toStdString();
        EXPECT_EQ(effects, c.effects) << NotchPet::rawValue(c.mood).toStdString();
    }
    const PetScene dancing = built(Mood::Dancing);
    EXPECT_EQ(dancing.face().contents, dancing.happyIndex());
    EXPECT_NEAR(dancing.body().presentation(0.24).position.y(), 0.12 * S, 1e-9);
}

TEST(PetSceneTest, TheMouseMovesEyesBodyAndHeadByMood) {
    FakePlatform platform;
    // The length is limited to 1, so a far mouse pulls no harder than a nearer one, and a mouse
    // right on the pet gives zero instead of dividing by zero.
    const QPointF look = PetScene::lookVector({500, 0});
    EXPECT_EQ(look, QPointF(1, 0));
    EXPECT_EQ(PetScene::lookVector({0, 0}), QPointF(0, 0));
    EXPECT_NEAR(PetScene::lookVector({130, 0}).x(), 0.5, 1e-9);

    PetScene awake = built(Mood::Awake);
    EXPECT_TRUE(awake.look(look, 1));
    // Sampled a second after the look, when the movement has settled: the eyes rest at 12 + 1.68 =
    // 13.68.
    EXPECT_NEAR(awake.eyes().presentation(2).position.x(), S / 2 + 0.07 * S, 1e-9);
    EXPECT_NEAR(awake.tracker().presentation(2).translationX, 0.03 * S, 1e-9);
    EXPECT_EQ(awake.yaw(), 0.625);
    // Even a full sideways look gives a yaw that still keeps the front face.
    EXPECT_EQ(awake.face().contents, awake.faceIndex());
    // Returns false for a change of 0.005, so tiny mouse movements start no new animation.
    EXPECT_FALSE(awake.look(look + QPointF(0.005, 0), 2));  // too small a move

    PetScene coffee = built(Mood::Coffee);
    EXPECT_TRUE(coffee.look(look, 1));
    EXPECT_NEAR(coffee.eyes().presentation(2).position.x(), S / 2 + 0.07 * S, 1e-9);
    // With coffee only the eyes follow; the body and the head stay still.
    EXPECT_EQ(coffee.tracker().presentation(2).translationX, 0);
    EXPECT_EQ(coffee.yaw(), 0);

    for (Mood mood : {Mood::Sleeping, Mood::Dancing, Mood::Watching, Mood::Typing}) {
        PetScene still = built(mood);
        EXPECT_FALSE(still.look(look, 1)) << NotchPet::rawValue(mood).toStdString();
    }
}

TEST(PetSceneTest, TricksPlayOnceAndTheHeadTurnKeepsTheYaw) {
    FakePlatform platform;
    PetScene awake = built(Mood::Awake);
    awake.performTrick(PetScene::Trick::DoubleHop, 1);
    // Times are absolute: the trick starts at 1, is in the air at 1.2 and has landed by 1.8, when
    // movesFast also turns false.
    EXPECT_GT(awake.tracker().presentation(1.2).position.y(), 0.1 * S);
    EXPECT_EQ(awake.tracker().presentation(1.8).position.y(), 0);
    EXPECT_TRUE(awake.movesFast(1.5));
    EXPECT_FALSE(awake.movesFast(1.8));

    awake.performTrick(PetScene::Trick::HeadTurn, 5);
    // The turn swaps the face's pictures through an animation and leaves the yaw itself alone, so
    // looking at the mouse carries on from the same value afterwards.
    EXPECT_EQ(awake.yaw(), 0);
    // A quarter into the 1.8 s turn another picture shows; half a second after its end the resting
    // face is back.
    const int turned = awake.face().presentation(5 + 0.25 * 1.8).contents;
    EXPECT_NE(turned, awake.faceIndex());
    EXPECT_EQ(awake.face().presentation(5 + 1.8 + 0.5).contents, awake.faceIndex());

    PetScene dancing = built(Mood::Dancing);
    EXPECT_FALSE(dancing.playsTricks());
    // Asking for a trick in a mood that plays none is allowed and adds no animation, so a caller
    // need not check first.
    dancing.performTrick(PetScene::Trick::Wiggle, 1);
    EXPECT_FALSE(dancing.tracker().has("trick"));
}

}  // namespace

/*
 * Covers the opening styles from the stored name to the numbers that move the panel: delay, start
 * size, spring or easing curve, and the look of the content at a given progress. A spring is
 * checked in seconds first and then as an easing curve, whose progress 0 to 1 spans the settling
 * time. The effect cases check the start at 0, rest at 1 and, for springs that swing past the
 * target, values above 1. The last case follows the shared setting as the stored value changes.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "core/OpenAnimation.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "views/OpenAnimationSetting.h"
#include "views/OpenEffect.h"

namespace {

TEST(OpenAnimationTest, StoredValueResolvesToAStyle) {
    EXPECT_EQ(OpenAnimation::resolve(std::nullopt), OpenAnimation::Drop);
    EXPECT_EQ(OpenAnimation::resolve(QString("Drop")), OpenAnimation::Drop);
    EXPECT_EQ(OpenAnimation::resolve(QString("gummy!")), OpenAnimation::Drop);
    EXPECT_EQ(OpenAnimation::resolve(QString("gummy")), OpenAnimation::Gummy);
    const auto all = OpenAnimation::allCases();
    // The count is asserted before the fixed indexes 8 and 12 are used. A style added, removed or
    // moved in the list shows up here.
    ASSERT_EQ(all.size(), 13);
    EXPECT_EQ(all[8].rawName(), "flip");
    EXPECT_EQ(all[8].title(), "Klapka 3D");
    EXPECT_EQ(all[12].title(), QString::fromUtf8("Żelek"));
    EXPECT_EQ(all[12].symbol(), "aqi.medium");
    for (const OpenAnimation& a : all) EXPECT_EQ(OpenAnimation::fromRawName(a.rawName()), a);
}

TEST(OpenAnimationTest, OpenDelayPerStyle) {
    EXPECT_DOUBLE_EQ(OpenAnimation(OpenAnimation::Drop).openDelay(), 0.2);
    EXPECT_DOUBLE_EQ(OpenAnimation(OpenAnimation::Bubble).openDelay(), 0.2);
    EXPECT_DOUBLE_EQ(OpenAnimation(OpenAnimation::Unfold).openDelay(), 0.17);
    EXPECT_DOUBLE_EQ(OpenAnimation(OpenAnimation::Gummy).openDelay(), 0.03);
}

TEST(OpenAnimationTest, StartSizes) {
    const QSizeF expanded(640, 200), effect(136, 90);
    const double base = 32;  // neither notch nor island
    struct Case {
        OpenAnimation::Style style;
        std::optional<QSizeF> size;
    };
    // Unfold keeps the full width, Stretch the full height. Jelly starts wider and lower than the
    // open panel: 640 * 1.08 = 691.2 and 200 * 0.7 = 140. An absent size means that the style has
    // no start size of its own.
    const Case cases[] = {
        {OpenAnimation::Drop, QSizeF(136, 90)},     {OpenAnimation::Spring, std::nullopt},
        {OpenAnimation::Unfold, QSizeF(640, 40)},   {OpenAnimation::Stretch, QSizeF(136, 200)},
        {OpenAnimation::Jelly, QSizeF(691.2, 140)}, {OpenAnimation::Bubble, QSizeF(108, 108)},
        {OpenAnimation::Zoom, std::nullopt},        {OpenAnimation::Gummy, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto size = OpenAnimation(c.style).startSize(expanded, effect, base);
        // Both sides must agree on whether there is a size, or the reads of c.size below would
        // touch an empty optional.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.style;
        if (size) {
            EXPECT_NEAR(size->width(), c.size->width(), 1e-9) << c.style;
            EXPECT_NEAR(size->height(), c.size->height(), 1e-9) << c.style;
        }
    }
}

TEST(OpenAnimationTest, SpringsSettleAtTheTargetAndOvershootWhenUnderdamped) {
    // Dereferencing is valid only for a style that has a spring; Mist, for one, has none.
    const SpringCurve gummy = *OpenAnimation(OpenAnimation::Gummy).spring();
    EXPECT_DOUBLE_EQ(gummy.value(0), 0);
    EXPECT_DOUBLE_EQ(gummy.velocity(0), 0);
    double peak = 0;
    // One second in steps of a millisecond is scanned for the highest value, since the time of the
    // first swing isn't known here.
    for (double t = 0; t < 1; t += 0.001) peak = std::max(peak, gummy.value(t));
    EXPECT_GT(peak, 1.3);  // damping 8 against stiffness 280 rings strongly
    EXPECT_NEAR(gummy.value(gummy.settlingDuration()), 1, 0.001);

    // Numeric slope agrees with the analytic one, under- and overdamped alike.
    for (const SpringCurve& s : {gummy, SpringCurve(1, 100, 40), SpringCurve(1, 100, 20)})
        for (double t : {0.05, 0.2, 0.4})
            EXPECT_NEAR(s.velocity(t), (s.value(t + 1e-6) - s.value(t - 1e-6)) / 2e-6, 1e-3);

    const QEasingCurve curve = gummy.easingCurve();
    const double total = gummy.settlingDuration();
    // Progress x stands for the time x * total. The tolerance is wider than elsewhere because the
    // easing curve only approximates the spring.
    for (double x : {0.05, 0.1, 0.3, 0.6})
        EXPECT_NEAR(curve.valueForProgress(x), gummy.value(x * total), 0.01) << x;
    // The spring itself is only within 0.001 of 1 at this time; the curve must end on the target
    // so that the panel doesn't stop short.
    EXPECT_NEAR(curve.valueForProgress(1), 1, 1e-9);
}

TEST(OpenAnimationTest, ResponseFormMatchesStiffnessAndDamping) {
    const SpringCurve s = SpringCurve::fromResponse(0.25, 0.7);
    // A response of 0.25 s gives (2π / 0.25)² ≈ 631.7, and a damping fraction of 0.7 gives 2 * 0.7
    // * 25.13 ≈ 35.2.
    EXPECT_NEAR(s.stiffness(), std::pow(2 * M_PI / 0.25, 2), 1e-9);
    EXPECT_NEAR(s.damping(), 2 * 0.7 * std::sqrt(s.stiffness()), 1e-9);
    EXPECT_DOUBLE_EQ(s.mass(), 1);
}

TEST(OpenAnimationTest, MistEasesOutInHalfASecond) {
    const OpenAnimation mist(OpenAnimation::Mist);
    EXPECT_FALSE(mist.spring());
    EXPECT_EQ(mist.durationMs(), 500);
    // A linear curve would be at 0.5 here.
    EXPECT_GT(mist.easingCurve().valueForProgress(0.5), 0.6);  // faster at the start
}

TEST(OpenEffectTest, StartLooksAndRest) {
    // With the flag off even Zoom has the neutral look. Drop has it with the flag on too, as that
    // style doesn't alter the content.
    EXPECT_EQ((OpenEffect{OpenAnimation::Zoom, false}.look()), ContentLook{});
    EXPECT_EQ((OpenEffect{OpenAnimation::Drop, true}.look()), ContentLook{});
    const ContentLook zoom = OpenEffect{OpenAnimation::Zoom, true}.look();
    EXPECT_EQ(zoom.scaleX, 0.35);
    EXPECT_EQ(zoom.brightness, 0.3);
    EXPECT_EQ(zoom.opacity, 0);
    const ContentLook curtain = OpenEffect{OpenAnimation::Curtain, true}.look();
    EXPECT_EQ(curtain.offset, QPointF(0, -320));
    EXPECT_EQ((OpenEffect{OpenAnimation::Flip, true}.look().rotationX), -88);
}

TEST(OpenEffectTest, GummyWobbleKeepsItsLimits) {
    const ContentLook start = GummyWobble{0}.look();
    EXPECT_DOUBLE_EQ(start.scaleY, 0.08);
    EXPECT_DOUBLE_EQ(start.scaleX, 1.45);
    EXPECT_DOUBLE_EQ(start.shear, -0.06);
    EXPECT_NEAR(start.opacity, 0.4, 1e-12);
    // Rest must equal the neutral look exactly, so that no leftover scale or shear stays on the
    // open panel.
    EXPECT_EQ(GummyWobble{1}.look(), ContentLook{});
    const ContentLook over = GummyWobble{1.6}.look();  // overshoot: taller, narrower
    EXPECT_GT(over.scaleY, 1);
    EXPECT_GE(over.scaleX, 0.75);
    EXPECT_LT(over.scaleX, 1);
    EXPECT_GT(over.shear, 0);
    // However far the spring overshoots, the width doesn't go below 0.75.
    EXPECT_DOUBLE_EQ(GummyWobble{4}.look().scaleX, 0.75);
}

TEST(OpenEffectTest, DuoFoldBand) {
    const double H = 200;
    // The fold starts at an angle of 1.45 radians, so for H = 200 the band is cos(1.45) * 100 ≈ 12
    // high. At progress 1 the angle is 0 and the band fills the lower half.
    EXPECT_NEAR(DuoFold{0}.bandHeight(H), std::cos(1.45) * H / 2, 1e-12);  // 0.12 · H/2
    EXPECT_NEAR(DuoFold{0}.bandEndOpacity(), 0.05, 1e-12);
    EXPECT_NEAR(DuoFold{0}.creaseOpacity(), 0.55, 1e-12);
    EXPECT_DOUBLE_EQ(DuoFold{1}.bandHeight(H), H / 2);
    EXPECT_DOUBLE_EQ(DuoFold{1}.creaseOpacity(), 0);
    // Past rest the crease is gone, but the cosine shortens the band again.
    EXPECT_DOUBLE_EQ(DuoFold{1.3}.creaseOpacity(), 0);
    // The opacities are held within their limits past rest, unlike the band height.
    EXPECT_DOUBLE_EQ(DuoFold{1.3}.bandEndOpacity(), 1);
    EXPECT_LT(DuoFold{1.3}.bandHeight(H), H / 2);
}

TEST(OpenEffectTest, SplashDropletsFanOutAndVanish) {
    const auto start = SplashDroplets::droplets(300, 90, 0);
    ASSERT_EQ(start.size(), 9);
    // At time 0 the nine droplets lie on top of each other at half the width: 5.2 wide, which is
    // twice 2.6, and 6.24 high.
    for (const auto& d : start) {
        EXPECT_NEAR(d.ellipse.center().x(), 150, 1e-9);
        EXPECT_NEAR(d.ellipse.top(), 86 - 2.6, 1e-9);
        EXPECT_NEAR(d.ellipse.width(), 5.2, 1e-9);
        EXPECT_NEAR(d.ellipse.height(), 2.4 * 2.6, 1e-9);
        EXPECT_NEAR(d.opacity, 0.55, 1e-12);
    }
    const auto later = SplashDroplets::droplets(300, 90, 0.2);
    EXPECT_GT(later[0].ellipse.center().x(), 150);  // first droplet flies right
    EXPECT_LT(later[8].ellipse.center().x(), 150);  // last one left
    // From 0.75 on the list is empty, so nothing is left to paint.
    EXPECT_TRUE(SplashDroplets::droplets(300, 90, 0.75).isEmpty());
    EXPECT_TRUE(SplashDroplets::droplets(300, 90, 2).isEmpty());
}

TEST(OpenAnimationTest, SettingIsLive) {
    FakePlatform platform;
    OpenAnimationSetting& setting = OpenAnimationSetting::shared();
    EXPECT_EQ(setting.style(), "drop");
    QSignalSpy changed(&setting, &OpenAnimationSetting::styleChanged);
    platform.defaults.setValue("openAnimation", "mist");
    EXPECT_EQ(setting.style(), "mist");
    EXPECT_EQ(setting.duration(), 500);
    platform.defaults.setValue("openAnimation", "Mist");
    EXPECT_EQ(setting.style(), "drop");
    // The changes are drop to mist and back. "Mist" with a capital is unknown and falls back to
    // drop, which counts as a change like any other.
    EXPECT_EQ(changed.count(), 2);
}

}  // namespace

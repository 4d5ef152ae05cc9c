#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "fakes/FakePlatform.h"
#include "notch/NotchState.h"
#include "platform/UserDefaults.h"
#include "support/ViewHarness.h"
#include "views/Skin.h"

namespace {

// One picture of the open notch per theme: the colour where the border runs
// along the bottom edge tells the themes apart.
TEST(ThemeLookViewTest, EachThemeStrokesItsBorderColour) {
    struct Case {
        const char* theme;
        std::function<bool(const QColor&)> border;
    };
    const Case cases[] = {
        {"classic", [](const QColor& c) { return c == QColor(Qt::black); }},
        {"neon", [](const QColor& c) { return c.blue() > 150 && c.blue() > c.red() + 60; }},
        {"bubble", [](const QColor& c) { return c.red() > 60 && qAbs(c.red() - c.blue()) < 50; }},
        {"terminal",
         [](const QColor& c) { return c.green() > c.red() + 30 && c.green() > c.blue(); }},
        {"luxe", [](const QColor& c) { return c.red() > c.green() && c.green() > c.blue() + 30; }},
        {"galaxy", [](const QColor& c) { return c.blue() > c.red() && c.blue() > c.green(); }},
    };
    FakePlatform platform;
    // Over the plain black of the mint skin without glass, with no drop splash.
    platform.defaults.setValue("glassStyle", false);
    platform.defaults.setValue("openAnimation", "spring");
    NotchState::Geometry plain;
    plain.notchSize = {120, 7};
    NotchState state(plain);
    state.setIsExpanded(true);
    platform.clock.advance(1);  // past the opening phase
    const QSizeF size = state.expandedSize();
    for (const Case& c : cases) {
        platform.defaults.setValue("notch.theme", c.theme);
        ViewHarness view("NotchRootView.qml", size.toSize(),
                         {{"notchState", QVariant::fromValue(&state)}});
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        const QColor border = view.grab().pixelColor(size.width() / 2, size.height() - 1);
        EXPECT_TRUE(c.border(border))
            << c.theme << ": " << border.name(QColor::HexArgb).toStdString();
    }
}

TEST(ThemeLookViewTest, NeonRepaintsInANewAccentAtOnce) {
    FakePlatform platform;
    platform.defaults.setValue("glassStyle", false);
    platform.defaults.setValue("openAnimation", "spring");
    platform.defaults.setValue("notch.theme", "neon");
    platform.defaults.setValue("skin", "mint");
    NotchState::Geometry plain;
    plain.notchSize = {120, 7};
    NotchState state(plain);
    state.setIsExpanded(true);
    platform.clock.advance(1);
    const QSizeF size = state.expandedSize();
    ViewHarness view("NotchRootView.qml", size.toSize(),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    // The border's glow just inside the bottom edge, and the backdrop's
    // glow at the middle of the bottom.
    const auto border = [&] { return view.grab().pixelColor(size.width() / 2, size.height() - 3); };
    const auto backdrop = [&] {
        return view.grab().pixelColor(size.width() / 2, size.height() - 20);
    };
    EXPECT_GT(border().green(), border().red() + 40);  // mint
    EXPECT_GT(backdrop().green(), backdrop().red());

    Skin::setCurrent(Skin::Kind::Sunset);
    QCoreApplication::processEvents();
    EXPECT_GT(border().red(), border().green() + 40);
    EXPECT_GT(backdrop().red(), backdrop().green());
}

}  // namespace

namespace {

class ThemeMotionInRootView : public ::testing::Test {
protected:
    ThemeMotionInRootView() {
        platform.defaults.setValue("glassStyle", false);
        plain.notchSize = {120, 7};
        state.setIsExpanded(true);
        platform.clock.advance(1);  // past the opening phase
    }
    FakePlatform platform;
    NotchState::Geometry plain;
    NotchState state{plain};
};

TEST_F(ThemeMotionInRootView, GalaxyStarsShineInTheOpenNotch) {
    platform.reduceMotion.set(true);  // the stars hold still for the picture
    const QSize size = state.expandedSize().toSize();
    auto brightness = [&](const char* theme) {
        platform.defaults.setValue("notch.theme", theme);
        ViewHarness view("NotchRootView.qml", size, {{"notchState", QVariant::fromValue(&state)}});
        // Star 1 sits at (0.919, 0.729) of the notch, 1.6 points in radius.
        const QColor star =
            view.grab().pixelColor(qRound(0.919 * size.width()), qRound(0.729 * size.height()));
        return star.lightnessF();
    };
    EXPECT_GT(brightness("galaxy"), 0.6);
    EXPECT_LT(brightness("classic"), 0.2);
}

TEST_F(ThemeMotionInRootView, TakesFramesOnlyWhileShownAndMoving) {
    platform.defaults.setValue("notch.theme", "bubble");
    ViewHarness view("NotchRootView.qml", state.expandedSize().toSize(),
                     {{"notchState", QVariant::fromValue(&state)}});
    QQuickItem* motion = view.find("motion");
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->property("moving").toBool());

    platform.reduceMotion.set(true);
    EXPECT_FALSE(motion->property("moving").toBool());
    platform.reduceMotion.set(false);
    EXPECT_TRUE(motion->property("moving").toBool());

    state.setIsExpanded(false);
    EXPECT_FALSE(motion->property("moving").toBool());
    platform.defaults.setValue("notch.theme", "classic");
    state.setIsExpanded(true);
    platform.clock.advance(1);
    EXPECT_FALSE(motion->property("moving").toBool());
}

}  // namespace

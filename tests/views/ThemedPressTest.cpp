/*
 * Checks how a button looks when pressed, from plain values up to views on screen. `ThemedPress`
 * gives a look for a theme, a tint and a pressed state, `PressLook::between` blends two looks
 * along the theme's easing, and `EffectLabel` turns a look into colours. The fixture tests then
 * draw real buttons, pick a theme by a click in the settings and hold the header buttons of the
 * open notch. They share one set of stored defaults, through which a theme reaches every view.
 */
#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QTest>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/PressProbe.h"
#include "support/ViewHarness.h"
#include "views/EffectLabel.h"
#include "views/ThemedPress.h"

namespace {

TEST(ThemedPressTest, EachThemePressesInItsOwnWay) {
    const QColor tint = Qt::green;
    struct Case {
        NotchTheme theme;
        double scale, opacity, offsetY, rotationX;
    };
    const Case pressed[] = {
        {NotchTheme::Classic, 0.94, 0.85, 0, 0}, {NotchTheme::Neon, 0.95, 1, 0, 0},
        {NotchTheme::Bubble, 1.14, 1, 0, 0},     {NotchTheme::Terminal, 1, 1, 1.5, 0},
        {NotchTheme::Luxe, 0.97, 1, 0, 16},      {NotchTheme::Galaxy, 0.88, 1, 0, 0},
    };
    for (const Case& c : pressed) {
        const PressLook look = ThemedPress::look(c.theme, tint, true);
        const std::string name = c.theme.rawName().toStdString();
        EXPECT_DOUBLE_EQ(look.scale, c.scale) << name;
        EXPECT_DOUBLE_EQ(look.opacity, c.opacity) << name;
        EXPECT_DOUBLE_EQ(look.offsetY, c.offsetY) << name;
        EXPECT_DOUBLE_EQ(look.rotationX, c.rotationX) << name;

        // At rest every theme but classic already shows on the label.
        const PressLook rest = ThemedPress::look(c.theme, tint, false);
        // A default PressLook changes nothing on the label, so equality with it means the theme
        // leaves a resting button plain.
        EXPECT_EQ(rest == PressLook{}, c.theme == NotchTheme::Classic) << name;
        EXPECT_DOUBLE_EQ(rest.scale, 1) << name;
    }
    EXPECT_EQ(ThemedPress::look(NotchTheme::Neon, tint, true).glowColor, tint);
    EXPECT_EQ(ThemedPress::look(NotchTheme::Galaxy, tint, true).hueRotation, 70);
    EXPECT_TRUE(ThemedPress::look(NotchTheme::Bubble, tint, false).gloss);
    EXPECT_TRUE(ThemedPress::look(NotchTheme::Luxe, tint, false).sheen);
}

TEST(ThemedPressTest, BubblesSpringPastTheirSizeAndTerminalKeysSnap) {
    // Damping fraction 0.36: the scale runs clearly past 1.14 before it settles.
    const QEasingCurve bubble = ThemedPress::easing(NotchTheme::Bubble);
    // Samples the curve at 101 points. A peak above 1 means the curve overshoots its end value.
    double peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, bubble.valueForProgress(i / 100.0));
    EXPECT_GT(peak, 1.2);
    const PressLook overshoot =
        PressLook::between(ThemedPress::look(NotchTheme::Bubble, Qt::white, false),
                           ThemedPress::look(NotchTheme::Bubble, Qt::white, true), peak);
    // `between` must carry on past its second look for a progress above 1: at 1.2 the scale is
    // about 1 + 0.14 * 1.2 = 1.168. Clamping the progress to 1 would stop it at 1.14 and lose the
    // spring.
    EXPECT_GT(overshoot.scale, 1.14);

    EXPECT_EQ(ThemedPress::durationMs(NotchTheme::Terminal), 60);
    EXPECT_EQ(ThemedPress::easing(NotchTheme::Terminal).type(), QEasingCurve::Linear);
    EXPECT_EQ(ThemedPress::durationMs(NotchTheme::Neon), 120);
}

TEST(ThemedPressTest, LabelColoursFollowTheLook) {
    PressLook terminal =
        ThemedPress::look(NotchTheme::Terminal, QColor::fromRgbF(0.35f, 1, 0.5f), false);
    // The look multiplies the label's colour, so white turns into exactly the tint.
    EXPECT_EQ(EffectLabel::shaded(Qt::white, terminal), QColor::fromRgbF(0.35f, 1, 0.5f));
    // Full brightness is added after the multiply and lifts every channel back to white.
    terminal.brightness = 1;
    EXPECT_EQ(EffectLabel::shaded(Qt::white, terminal), QColor(Qt::white));
    PressLook turned;
    turned.hueRotation = 120;
    // Red has hue 0, so the turned hue equals the rotation itself.
    EXPECT_EQ(EffectLabel::shaded(Qt::red, turned).hue(), 120);
}

TEST(ThemedPressTest, ALabelTakesTheRoomOfGlyphsWithoutOutline) {
    // A flag is a colour picture with no outline; the text after it must
    // still be measured from where it is drawn.
    EffectLabel plain, flagged;
    plain.setText("PL");
    flagged.setText(QString::fromUtf8("\xF0\x9F\x87\xB5\xF0\x9F\x87\xB1 PL"));
    // The flagged text also has a space before the same letters, so being merely wider proves
    // little; the extra half of the pixel size has to come from the flag.
    EXPECT_GT(flagged.labelWidth(), plain.labelWidth() + flagged.pixelSize() / 2);
}

// A button on screen, drawn in the theme stored now.
class NotchButtonView : public ::testing::Test {
protected:
    // Builds a new view on each call and lets it go on return; only the image outlives it.
    QImage picture() {
        ViewHarness view("NotchButton.qml", {80, 60}, {{"symbol", "play.fill"}, {"text", "Graj"}});
        return view.grab();
    }
    FakePlatform platform;
};

TEST_F(NotchButtonView, NeonGlowsAroundTheLabelAtRest) {
    // Counts the pixels that are more than faintly opaque; each comparison adds 0 or 1.
    auto litPixels = [](const QImage& image) {
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) lit += image.pixelColor(x, y).alpha() > 10;
        return lit;
    };
    platform.defaults.setValue("notch.theme", "classic");
    const int classic = litPixels(picture());
    // Without this, a label that failed to draw would count 0 and make the comparison with neon
    // easier to pass.
    EXPECT_GT(classic, 50);  // the label itself
    platform.defaults.setValue("notch.theme", "neon");
    // The glow reaches past the label's own pixels.
    EXPECT_GT(litPixels(picture()), classic + 100);
}

TEST_F(NotchButtonView, APickedThemeRestylesButtonsAlreadyShown) {
    // This button stays alive through the whole test, so its label can only change by following
    // the stored theme, not by being built again.
    ViewHarness button("NotchButton.qml", {80, 60}, {{"text", "Graj"}});
    QQuickItem* label = button.find("pressLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("look").value<PressLook>(), PressLook{});

    ViewHarness settings("SettingsLookPage.qml", {520, 600});
    QQuickItem* card = settings.find("themeCard-luxe");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(settings.find("themeCard-classic")->property("selected"), true);
    // A click on the card's empty margin, away from its miniature.
    const QPointF margin = card->mapToScene(QPointF(card->width() - 3, card->height() - 3));
    // The scene point serves as the window position that the click expects.
    QTest::mouseClick(settings.root()->window(), Qt::LeftButton, {}, margin.toPoint());

    EXPECT_EQ(platform.defaults.stringValue("notch.theme"), "luxe");
    EXPECT_EQ(card->property("selected"), true);
    // The sheen belongs to luxe's look at rest, so it shows without the button being pressed.
    EXPECT_TRUE(label->property("look").value<PressLook>().sheen);
}

TEST_F(NotchButtonView, AnUnknownStoredThemeMarksClassic) {
    // Theme names are matched with their case: "Neon" is not "neon", so the page falls back to
    // classic.
    platform.defaults.setValue("notch.theme", "Neon");
    ViewHarness settings("SettingsLookPage.qml", {520, 600});
    ASSERT_NE(settings.find("themeCard-classic"), nullptr);
    EXPECT_EQ(settings.find("themeCard-classic")->property("selected"), true);
    EXPECT_EQ(settings.find("themeCard-neon")->property("selected"), false);
}

TEST_F(NotchButtonView, TheOpenNotchsHeaderButtonsTakeTheThemesPress) {
    SteppedAnimations clock;
    NotchState::Geometry geometry;
    geometry.notchSize = {185, 32};
    geometry.hasNotch = true;
    NotchState state(geometry);
    // The tab differs from the Radio button held below, so a click let through by mistake would
    // show as a changed tab.
    state.setTab(NotchTab::Tab::Quick);
    state.setIsExpanded(true);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    const QString buttons[] = {QString("tab-%1").arg(static_cast<int>(NotchTab::Tab::Radio)), "pin",
                               "editButton"};
    for (const QString& name : buttons) {
        QQuickItem* button = view.find(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // No theme is stored in this test, and 0.85 is the pressed opacity of classic in the table
        // of the first test.
        EXPECT_NEAR(heldLabelOpacity(button, clock), 0.85, 0.01) << name.toStdString();
    }
    // Letting go outside a button clicks nothing.
    EXPECT_EQ(state.tab(), NotchTab::Tab::Quick);
    EXPECT_FALSE(state.pinned());
    EXPECT_FALSE(state.editingNook());
}

}  // namespace

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <algorithm>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/OpenNotchLooks.h"
#include "views/OpenContentEffect.h"

namespace {

// How many pixels wide the left edge of a white square in the open content
// ramps up while the mist opening has come `progress` of its way.
int mistEdgeWidth(FakePlatform& platform, double progress) {
    platform.defaults.setValue("openAnimation", "mist");
    NotchState::Geometry plain;
    plain.notchSize = {120, 7};
    NotchState state(plain);
    ViewHarness view("OpenEffectLayer.qml", {400, 200},
                     {{"notchState", QVariant::fromValue(&state)}});
    QQuickItem* content = view.find("openEffectContent");
    auto* effect = view.root() ? view.root()->findChild<OpenContentEffect*>() : nullptr;
    if (!content || !effect) return -1;
    view.add("Rectangle { x: 150; y: 50; width: 100; height: 100; color: \"white\" }", content);
    effect->setProgress(progress);
    QCoreApplication::processEvents();
    // Along the square's middle row: the pixels neither clear nor as bright
    // as the square's middle.
    const QImage picture = view.grab();
    const int plateau = qAlpha(picture.pixel(200, 100));
    int ramp = 0;
    for (int x = 0; x < 200; ++x) {
        const int a = qAlpha(picture.pixel(x, 100));
        if (a > plateau / 8 && a < plateau * 7 / 8) ++ramp;
    }
    return ramp;
}

TEST(NotchEffectsOnOpenGl, RunOnTheOpenGlSceneGraph) {
    FakePlatform platform;
    OpenNotchLooks notch(platform, "classic");
    ASSERT_NE(notch.view().root(), nullptr) << notch.view().errors().toStdString();
    EXPECT_EQ(notch.view().root()->window()->rendererInterface()->graphicsApi(),
              QSGRendererInterface::OpenGL);
}

// The shine adds its light to what it crosses: laid over a light ground
// instead, its tinted sides would darken the ground's blue.
TEST(NotchEffectsOnOpenGl, LuxeShineOnlyLightens) {
    FakePlatform platform;
    OpenNotchLooks notch(platform, "luxe");
    QQuickItem* motion = notch.find("motion");
    ASSERT_NE(motion, nullptr) << notch.view().errors().toStdString();
    for (const char* above : {"openEffect", "panelWeather"}) notch.find(above)->setVisible(false);
    QQuickItem* ground =
        notch.view().add("Rectangle { anchors.fill: parent; color: Qt.rgba(0.9, 0.9, 0.9, 1) }",
                         motion->parentItem());
    ground->stackBefore(motion);

    // The shine sets off 100 points left of the notch and crosses w + 300
    // points in 2.2 s: here its middle is at the notch's middle.
    const double w = motion->width();
    platform.clock.advance(2.2 * (w / 2 + 100) / (w + 300));
    motion->update();
    const QImage picture = notch.view().grab();
    const int y = qRound(motion->mapToScene({0, motion->height() / 2}).y());
    const int groundBlue = qBlue(picture.pixel(qRound(motion->mapToScene({w / 8, 0}).x()), y));
    int lowest = 255, highest = 0;
    for (int x = qRound(motion->mapToScene({w / 4, 0}).x());
         x < qRound(motion->mapToScene({3 * w / 4, 0}).x()); ++x) {
        lowest = std::min(lowest, qBlue(picture.pixel(x, y)));
        highest = std::max(highest, qBlue(picture.pixel(x, y)));
    }
    EXPECT_NEAR(groundBlue, 230, 3);
    EXPECT_GE(lowest, groundBlue - 2);
    EXPECT_GE(highest, groundBlue + 10);
}

TEST(NotchEffectsOnOpenGl, TerminalMultipliesTheOpenContentGreen) {
    FakePlatform platform;
    OpenNotchLooks notch(platform, "terminal");
    const QColor shown = notch.whiteInContent();
    const QColor green = QColor::fromRgbF(0.35f, 1.0f, 0.5f);
    EXPECT_NEAR(shown.red(), green.red(), 6);
    EXPECT_NEAR(shown.green(), green.green(), 6);
    EXPECT_NEAR(shown.blue(), green.blue(), 6);
}

TEST(NotchEffectsOnOpenGl, MovingDecorationsKeepInsideTheOutline) {
    for (const char* theme : {"terminal", "luxe", "bubble"}) {
        FakePlatform platform;
        OpenNotchLooks notch(platform, theme);
        EXPECT_EQ(notch.opacityBesideTheSides(platform), 0) << theme;
    }
}

TEST(NotchEffectsOnOpenGl, MistBlursTheContentOnTheWay) {
    FakePlatform platform;
    EXPECT_GE(mistEdgeWidth(platform, 0.5), 6);
    EXPECT_LE(mistEdgeWidth(platform, 1), 2);
}

}  // namespace

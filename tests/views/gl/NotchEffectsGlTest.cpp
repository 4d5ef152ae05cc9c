#include <gtest/gtest.h>

#include <QQuickWindow>
#include <algorithm>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/OpenNotchLooks.h"
#include "support/SteppedAnimations.h"

namespace {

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

// A side lobe that stepped aside takes its part of the notch away: the
// masked shell shows in place of the whole one, not over it.
TEST(NotchEffectsOnOpenGl, TheMagnetCutTakesTheSteppedAsideLobeAway) {
    SteppedAnimations animations;
    FakePlatform platform;
    EXPECT_EQ(magnetCutAlphas(platform, animations), kLobeCutAway);
}

TEST(NotchEffectsOnOpenGl, TheOpeningOutlineCutsWhatLiesBesideIt) {
    SteppedAnimations animations;
    FakePlatform platform;
    EXPECT_EQ(litOutsideWhileOpening(platform, animations, 64), 0);
}

TEST(NotchEffectsOnOpenGl, MistBlursTheContentOnTheWay) {
    FakePlatform platform;
    EXPECT_GE(mistEdgeWidth(platform, 0.5), 6);
    EXPECT_LE(mistEdgeWidth(platform, 1), 2);
}

}  // namespace

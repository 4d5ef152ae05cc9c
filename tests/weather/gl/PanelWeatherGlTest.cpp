#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QTest>

#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/OpenNotchLooks.h"

namespace {

// On the OpenGL scene graph too, rain over the open notch falls the moment
// it opens, on the motion clock, and only inside the panel's outline.
TEST(PanelWeatherOnOpenGl, RainFallsInsideTheOpenPanelsOutline) {
    FakePlatform platform;
    Settings::debugWeatherCode.set(63);
    Settings::debugRain.set(10.0);
    OpenNotchLooks notch(platform, "classic");
    QQuickItem* fall = notch.find("panelPrecipitation");
    ASSERT_TRUE(fall) << notch.view().errors().toStdString();
    ASSERT_EQ(notch.view().root()->window()->rendererInterface()->graphicsApi(),
              QSGRendererInterface::OpenGL);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fall->opacity() == 0.6; }, 5000));
    QQuickItem* drops = notch.find("fall");
    ASSERT_TRUE(drops);
    EXPECT_TRUE(drops->property("running").toBool());
    notch.find("openEffect")->setVisible(false);

    EXPECT_EQ(notch.coveredOutsideTheOutline(), 0);
    // Not for want of drops: inside the outline they are many.
    EXPECT_GT(notch.pixelsChangedBy(fall), 500);
    EXPECT_TRUE(notch.view().errors().isEmpty()) << notch.view().errors().toStdString();
}

}  // namespace

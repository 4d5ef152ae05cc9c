#include <gtest/gtest.h>

#include <QTest>

#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"

namespace {

int coveredPixels(const QImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 24) ++covered;
    return covered;
}

// On the OpenGL scene graph the rain is the particle system's: the emitters
// must find their pictures and draw streaks the moment the panel opens.
TEST(PanelWeatherOnOpenGl, RainFallsAsParticles) {
    FakePlatform platform;
    Settings::debugWeatherCode.set(63);
    Settings::debugRain.set(2.0);
    ViewHarness view("PanelWeather.qml", QSize(600, 200));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* fall = view.find("panelPrecipitation");
    ASSERT_TRUE(fall);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fall->opacity() == 0.6; }, 5000));
    EXPECT_EQ(view.findAll("emitter").size(), 3);
    QQuickItem* painted = view.find("paintedFall");
    ASSERT_TRUE(painted);
    EXPECT_FALSE(painted->isVisible());

    int covered = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (covered = coveredPixels(view.grab())) > 300; }, 5000))
        << covered << " pixels covered";
    EXPECT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
}

}  // namespace

/*
 * Checks the weather scene from the choice of a kind and sky colours down to painted pixels. A
 * symbol name gives the kind, `NaturalSky` tells day, night and twilight from the sun times or the
 * hour, and the renderer paints one layer for a given time. The drawing tests paint into a
 * transparent image, so whatever has alpha was put there by the layer. Since a frame follows from
 * the time passed in, they compare frames without waiting, and lightning and clouds are checked
 * through the same calculated values.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "fakes/FakePlatform.h"
#include "weather/CloudsLayout.h"
#include "weather/NaturalSky.h"
#include "weather/WeatherSceneRenderer.h"

namespace {

using Kind = WeatherSceneRenderer::Kind;
using Phase = NaturalSky::Twilight::Phase;

TEST(WeatherScene, KindOfASymbolName) {
    // Several names share a word, and the stronger weather has to win: a name with both bolt and
    // rain is a storm, and a sun or moon behind a cloud is partly, not clear.
    const std::pair<const char*, Kind> cases[] = {
        {"cloud.bolt.rain.fill", Kind::storm}, {"cloud.heavyrain.fill", Kind::heavyRain},
        {"cloud.drizzle.fill", Kind::rain},    {"cloud.rain.fill", Kind::rain},
        {"cloud.snow.fill", Kind::snow},       {"cloud.sleet", Kind::snow},
        {"cloud.hail.fill", Kind::snow},       {"cloud.fog.fill", Kind::fog},
        {"sun.haze.fill", Kind::fog},          {"tornado", Kind::wind},
        {"cloud.sun.fill", Kind::partly},      {"cloud.moon.fill", Kind::partly},
        {"cloud.fill", Kind::cloudy},          {"sun.max.fill", Kind::clear},
        {"moon.stars.fill", Kind::clear},      {"sunset.fill", Kind::clear},
    };
    for (const auto& [symbol, kind] : cases)
        EXPECT_EQ(WeatherSceneRenderer::kindFor(symbol), kind) << symbol;
}

TEST(WeatherScene, SkyColours) {
    FakePlatform platform;  // 09:00: day by the hour rule
    const QColor sunsetTop = QColor::fromRgbF(0.14f, 0.18f, 0.46f);
    const QColor black = QColor::fromRgbF(0, 0, 0);
    const QColor clearTop = QColor::fromRgbF(0.10f, 0.38f, 0.82f);
    const QColor stormTop = QColor::fromRgbF(0.08f, 0.10f, 0.16f);
    EXPECT_EQ(WeatherSceneRenderer::skyColors(QString("sunset.fill"), true)[0], sunsetTop);
    EXPECT_EQ(WeatherSceneRenderer::skyColors(QString("moon.stars.fill"), false)[0], black);
    // A storm keeps its own sky at night, where the clear sky above turns black.
    EXPECT_EQ(WeatherSceneRenderer::skyColors(QString("cloud.bolt.rain.fill"), false)[0], stormTop);
    EXPECT_EQ(WeatherSceneRenderer::skyColors(std::nullopt, std::nullopt)[0], clearTop);
    // With neither symbol nor day flag the clock decides, so moving it to 22:00 turns the clear
    // day's colour into black.
    platform.clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(22, 0)));
    EXPECT_EQ(WeatherSceneRenderer::skyColors(std::nullopt, std::nullopt)[0], black);
}

TEST(NaturalSky, WithoutSunTimesTheHourDecides) {
    FakePlatform platform;
    const QDate day(2026, 12, 16);
    // The day runs from 06:00 up to but not including 19:00. There is no twilight without sun
    // times.
    EXPECT_TRUE(NaturalSky::isNight(QDateTime(day, QTime(5, 59))));
    EXPECT_FALSE(NaturalSky::isNight(QDateTime(day, QTime(6, 0))));
    EXPECT_FALSE(NaturalSky::isNight(QDateTime(day, QTime(18, 59))));
    EXPECT_TRUE(NaturalSky::isNight(QDateTime(day, QTime(19, 0))));
    EXPECT_FALSE(NaturalSky::twilight(QDateTime(day, QTime(12, 0))));
}

TEST(NaturalSky, TodaysSunTimesGiveNightAndTwilight) {
    FakePlatform platform;
    const QDate day(2026, 12, 16);
    const QDateTime sunrise(day, QTime(7, 40)), sunset(day, QTime(15, 25));
    NaturalSky::setForecastSunTimes({sunrise, sunset});

    // Twilight is deepest at sunrise itself and has ended 3000 s later.
    EXPECT_EQ(NaturalSky::twilight(sunrise), (NaturalSky::Twilight{Phase::sunrise, 1}));
    EXPECT_FALSE(NaturalSky::twilight(sunrise.addSecs(3000)));
    const auto beforeSunset = NaturalSky::twilight(sunset.addSecs(-1));
    ASSERT_TRUE(beforeSunset);
    EXPECT_EQ(beforeSunset->phase, Phase::sunset);
    // One second before sunset, 1/3000 of the depth is still to come.
    EXPECT_DOUBLE_EQ(beforeSunset->depth, 1 - 1.0 / 3000);
    // Sunset itself already belongs to the night, whereas sunrise still belongs to its twilight.
    EXPECT_FALSE(NaturalSky::twilight(sunset));
    EXPECT_TRUE(NaturalSky::isNight(sunset));
    EXPECT_TRUE(NaturalSky::isNight(sunrise.addSecs(-1)));
    EXPECT_FALSE(NaturalSky::isNight(QDateTime(day, QTime(12, 0))));
    // The next day, until a new forecast, the hour decides again.
    EXPECT_FALSE(NaturalSky::isNight(QDateTime(day.addDays(1), QTime(7, 0))));
    // The same time of day as the sunrise, but the stored times count for their own date alone.
    EXPECT_FALSE(NaturalSky::twilight(QDateTime(day.addDays(1), QTime(7, 40))));
}

// The image starts out clear, so a pixel the layer leaves alone keeps alpha 0; `blank` and the
// count of wet pixels rely on that.
QImage paint(const WeatherSceneRenderer& scene, int layer, double t) {
    QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.draw(painter, layer, image.width(), image.height(), t);
    return image;
}

// Compares with a clear image of the same size and format, so one painted pixel is enough to make
// it not blank.
bool blank(const QImage& image) {
    QImage empty(image.size(), image.format());
    empty.fill(Qt::transparent);
    return image == empty;
}

TEST(WeatherScene, LayersPaintOnlyWhatTheirKindHas) {
    // The same cloudy sky is empty in layers 1 and 2 by day, and the third field alone brings
    // something into layer 1.
    EXPECT_TRUE(blank(paint({Kind::cloudy}, 1, 100)));
    EXPECT_TRUE(blank(paint({Kind::cloudy}, 2, 100)));
    EXPECT_FALSE(blank(paint({Kind::cloudy, false, true}, 1, 100)));  // stars at dark hours
    EXPECT_TRUE(blank(paint({Kind::fog}, 2, 100)));
    EXPECT_FALSE(blank(paint({Kind::fog}, 1, 100)));
    EXPECT_TRUE(blank(paint({Kind::heavyRain}, 1, 100)));
    EXPECT_FALSE(blank(paint({Kind::snow}, 2, 100)));
    EXPECT_FALSE(blank(paint({Kind::wind}, 2, 100)));
}

TEST(WeatherScene, AFrameDependsOnlyOnTheTime) {
    const WeatherSceneRenderer rain{Kind::rain};
    EXPECT_EQ(paint(rain, 2, 12), paint(rain, 2, 12));
    EXPECT_NE(paint(rain, 2, 12), paint(rain, 2, 12.05));
    // Drizzle is fewer, shorter streaks: less of the picture is wet.
    const auto wet = [](const QImage& image) {
        // Counts pixels with any alpha at all, however faint, so it measures the covered area and
        // not the strength of the drops.
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
        return count;
    };
    // The fourth field turns rain into drizzle; at the same time in the same layer it must cover
    // less than a quarter of what rain does.
    EXPECT_LT(wet(paint({Kind::rain, false, false, true}, 2, 12)), wet(paint(rain, 2, 12)) / 4);
}

TEST(WeatherScene, LightningStrikesOncePerElevenSecondCycle) {
    // Cycle 3 starts at 33 s; its strike begins 1 + 5 × h₃₀(3) seconds in.
    const double start = 33 + 1 + 5 * WeatherSceneRenderer::sceneHash(3, 30);
    // Just before the strike there is no window, and 0.95 s after its start there is none again.
    EXPECT_FALSE(WeatherSceneRenderer::strikeWindow(start - 0.01));
    const auto strike = WeatherSceneRenderer::strikeWindow(start + 0.03);
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->cycle, 3);
    EXPECT_NEAR(WeatherSceneRenderer::flash(*strike), 1.0, 1e-6);  // the first peak
    EXPECT_FALSE(WeatherSceneRenderer::strikeWindow(start + 0.95));

    const WeatherSceneRenderer storm{Kind::storm};
    // Half a second before the strike the bolt's layer is still empty.
    EXPECT_TRUE(blank(paint(storm, 1, start - 0.5)));
    EXPECT_EQ(paint(storm, 1, start + 0.03), paint(storm, 1, start + 0.03));
    // The next cycle's bolt stands elsewhere.
    const double next = 44 + 1 + 5 * WeatherSceneRenderer::sceneHash(4, 30);
    // Both pictures are taken 0.03 s into their strikes, so they differ by the cycle and not by
    // how far the flash has gone.
    EXPECT_NE(paint(storm, 1, start + 0.03), paint(storm, 1, next + 0.03));
}

TEST(CloudsLayout, CloudsFollowTheSpecAndTheHeight) {
    const WeatherSceneRenderer::CloudSpec five{5, 1, 1, false};
    // No clouds asked for, or a width of 1, gives an empty layout.
    EXPECT_TRUE(CloudsLayout::layout({0, 1, 1, false}, 0.2, 200, 150).isEmpty());
    EXPECT_TRUE(CloudsLayout::layout(five, 0.2, 1, 150).isEmpty());
    const auto small = CloudsLayout::layout(five, 0.2, 200, 100);  // scale 0.45
    const auto tall = CloudsLayout::layout(five, 0.2, 200, 480);   // scale 1
    const auto taller = CloudsLayout::layout(five, 0.2, 200, 960);
    ASSERT_EQ(small.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // Widths grow with the height up to a scale of 1, so 960 gives the same clouds as 480.
        EXPECT_DOUBLE_EQ(small[i].width, 0.45 * tall[i].width);
        EXPECT_DOUBLE_EQ(taller[i].width, tall[i].width);
        // The way covers the picture's 200 points and a cloud's width on either side, so a cloud
        // can leave fully before it comes back.
        EXPECT_DOUBLE_EQ(tall[i].travel, 2 * tall[i].width + 200);
        // Bigger clouds drift faster: 14 + 18a points a second at a = (w − 55) / 95.
        const double a = (tall[i].width - 55) / 95;
        // The third field and the 0.2 both multiply the speed. A cloud 102.5 wide has a = 0.5 and
        // drifts at 23 × 3 × 0.2 = 13.8 points a second.
        EXPECT_NEAR(CloudsLayout::layout({5, 1, 3, false}, 0.2, 200, 480)[i].speed,
                    (14 + 18 * a) * 3 * 0.2, 1e-9);
        // A cloud starts where its phase puts it and leaves beyond the right edge.
        EXPECT_DOUBLE_EQ(tall[i].centreX(0), tall[i].phase - tall[i].width);
        // After 1000 s a cloud has to have come round again and not drifted off without end.
        EXPECT_LE(tall[i].centreX(1000), 200 + tall[i].width);
    }
}

}  // namespace

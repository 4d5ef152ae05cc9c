/*
 * Checks the stats widget on two levels: the static functions that turn a reading into a colour or
 * a text, and the QML view, loaded at 186 by 100. The view tests put readings into a fake
 * platform, show the view, then look items up by name and read their properties. Changes made
 * while the view is open, such as plugging in the charger or storing another style, have to reach
 * the items already shown. The view also signs on to the shared SystemStats, whose user count must
 * follow its visibility.
 */
#include <gtest/gtest.h>

#include "activities/SystemStats.h"
#include "core/Accent.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"
#include "widgets/StatsWidgetModel.h"

namespace {

// QColor compares stored channels, so these have to match the model's colours channel for channel,
// not just look alike.
const QColor kRed = QColor::fromRgbF(1.0f, 0.3f, 0.3f);
const QColor kOrange = QColor::fromRgbF(1.0f, 0.62f, 0.2f);
const QColor kGreen = QColor::fromRgbF(0.62f, 0.88f, 0.36f);

// Both limits belong to the hotter side: 74.9 keeps the accent, 75.0 is orange and 90.0 is red. A
// missing reading counts as cool.
TEST(StatsWidgetModelTest, ProcessorColourWarnsOfHeat) {
    FakePlatform platform;
    const QColor accent = Accent::accentColor();
    const struct {
        std::optional<double> temperature;
        QColor color;
    } cases[] = {{std::nullopt, accent}, {40.0, accent},  {74.9, accent},
                 {75.0, kOrange},        {89.9, kOrange}, {90.0, kRed}};
    // A failure prints the temperature, with -1 for no reading.
    for (const auto& c : cases)
        EXPECT_EQ(StatsWidgetModel::cpuColor(c.temperature), c.color) << c.temperature.value_or(-1);
}

// A level of 0.2 is red whatever the heat. At 0.21 the temperature decides: 40.0 gives orange,
// 45.0 red, and no reading green.
TEST(StatsWidgetModelTest, BatteryColourWarnsOfALowLevelAndHeat) {
    const struct {
        double level;
        std::optional<double> temperature;
        QColor color;
    } cases[] = {{0.2, 20.0, kRed},  {0.2, std::nullopt, kRed},    {0.21, 40.0, kOrange},
                 {0.21, 45.0, kRed}, {0.21, std::nullopt, kGreen}, {0.9, 39.9, kGreen}};
    for (const auto& c : cases)
        EXPECT_EQ(StatsWidgetModel::batteryColor(c.level, c.temperature), c.color) << c.level;
}

TEST(StatsWidgetModelTest, TemperatureInTheLocalesUnit) {
    const QLocale metric(QLocale::Polish, QLocale::Poland),
        us(QLocale::English, QLocale::UnitedStates), uk(QLocale::English, QLocale::UnitedKingdom);
    // Halves round away from zero: 47.5 gives 48, -3.5 gives -4, and 47.5°C is 117.5°F, shown as
    // 118. -0.4 must not come out as "-0°C". The British locale shares its language with the
    // American one but stays with Celsius.
    const struct {
        double celsius;
        QLocale locale;
        const char* text;
    } cases[] = {{47.5, metric, "48°C"}, {47.5, us, "118°F"},    {36.4, metric, "36°C"},
                 {36.4, uk, "36°C"},     {-3.5, metric, "-4°C"}, {-20, us, "-4°F"},
                 {-0.4, metric, "0°C"}};
    for (const auto& c : cases)
        EXPECT_EQ(StatsWidgetModel::temperatureText(c.celsius, c.locale), c.text) << c.celsius;
}

class StatsWidgetTest : public ::testing::Test {
protected:
    FakePlatform platform;

    // EXPECT and not ASSERT, which can't be used in a function that returns a value. The QML
    // errors are printed if loading fails.
    std::unique_ptr<ViewHarness> show() {
        auto view = std::make_unique<ViewHarness>("StatsWidget.qml", QSize(186, 100));
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        return view;
    }
};

TEST_F(StatsWidgetTest, TwoGaugesWithoutABattery) {
    platform.sensors.memory = 0.5;
    auto view = show();
    EXPECT_TRUE(view->find("cpuGauge")->isVisible());
    EXPECT_TRUE(view->find("memoryGauge")->isVisible());
    EXPECT_FALSE(view->find("batteryGauge")->isVisible());
    EXPECT_EQ(view->find("memoryGauge")->property("color").value<QColor>(), Accent::secondColor());
    // No processor sensor was added, so there is no temperature to show.
    EXPECT_EQ(view->find("cpuGauge")->property("detail").toString(), "");
    // The two share the width.
    EXPECT_NEAR(view->find("cpuGauge")->width(), (186 - 8) / 2.0, 1);
}

TEST_F(StatsWidgetTest, ThreeGaugesWithABatteryWhoseSymbolFollowsTheCharger) {
    using K = TemperatureSensor::Kind;
    platform.sensors.addSensor(K::processorDie, 80);
    platform.sensors.addSensor(K::battery, 47.5);
    // A charge of 15 is read back as 0.15 below. It is red twice over, by the low level and by the
    // 47.5 degrees.
    platform.power.setMacBattery(15, false);
    auto view = show();
    QQuickItem* battery = view->find("batteryGauge");
    EXPECT_TRUE(battery->isVisible());
    EXPECT_DOUBLE_EQ(battery->property("value").toDouble(), 0.15);
    EXPECT_EQ(battery->property("icon").toString(), "battery.75percent");
    EXPECT_EQ(battery->property("detail").toString(), StatsWidgetModel::temperatureText(47.5));
    EXPECT_EQ(battery->property("color").value<QColor>(), kRed);
    EXPECT_EQ(view->find("cpuGauge")->property("color").value<QColor>(), kOrange);

    platform.power.setMacBattery(15, true);
    // The fake clock is moved on before the charger's symbol is checked, so the test needs no real
    // wait. Three gauges leave two gaps of 8: (186 - 16) / 3 is about 56.7.
    platform.clock.advance(2.25);
    EXPECT_EQ(battery->property("icon").toString(), "bolt.fill");
    EXPECT_NEAR(view->find("cpuGauge")->width(), (186 - 16) / 3.0, 1);
}

TEST_F(StatsWidgetTest, DrawsInTheStoredStyle) {
    platform.defaults.setValue("gauge.style", "dial");
    auto view = show();
    EXPECT_EQ(view->countShown("gaugeCard"), 2);
    EXPECT_EQ(view->countShown("liquidGauge"), 0);
    // Styles are matched by case, and an unknown or empty one falls back to the liquid gauges. The
    // view is already open, so it has to switch on the change of the setting itself.
    for (const char* other : {"Dial", ""}) {
        platform.defaults.setValue("gauge.style", other);
        EXPECT_EQ(view->countShown("gaugeCard"), 0) << other;
        EXPECT_EQ(view->countShown("liquidGauge"), 2) << other;
    }
}

TEST_F(StatsWidgetTest, SamplesOnlyWhileOnScreenCountingOneUser) {
    auto& stats = SystemStats::shared();
    {
        auto view = show();
        EXPECT_EQ(stats.users(), 1);
        view->root()->setVisible(false);
        EXPECT_EQ(stats.users(), 0);
        view->root()->setVisible(true);
        // Showing what is already shown must not count a second user.
        view->root()->setVisible(true);
        EXPECT_EQ(stats.users(), 1);
    }
    EXPECT_EQ(stats.users(), 0);  // leaving with the view
}

}  // namespace

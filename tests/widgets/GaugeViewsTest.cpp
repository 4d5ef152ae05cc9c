/*
 * Loads the gauge QML and checks what is actually shown: which lines are visible, which kind of
 * gauge a style name selects, the colours of drawn pixels, and how a choice in the settings
 * reaches another widget. Tests find items by name, change properties on the live view and read
 * the result back. The last test joins two separate views through nothing but the stored style in
 * the fake defaults.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/Accent.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"
#include "widgets/GaugeGraphicItem.h"

namespace {

class GaugeViewsTest : public ::testing::Test {
protected:
    FakePlatform platform;

    // A missing item gives an empty text, so the comparison fails with a readable message instead
    // of a crash.
    static QString text(QQuickItem* item) {
        return item ? item->property("text").toString() : QString();
    }
};

TEST_F(GaugeViewsTest, CardShowsTheDetailLineAboveThePercentOnlyWhenGiven) {
    ViewHarness view("StyledGauge.qml", {60, 120},
                     {{"style", "ring"}, {"value", 0.42}, {"icon", "cpu"}, {"detail", "48°C"}});
    ASSERT_TRUE(view.find("gaugeCard")) << view.errors().toStdString();
    QQuickItem* detail = view.find("detailLine");
    QQuickItem* percent = view.find("percentLine");
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(text(detail), "48°C");
    EXPECT_EQ(text(percent), "42%");
    // Scene y grows downwards, so a smaller y means the detail line is the upper one.
    EXPECT_LT(detail->y(), percent->y());

    view.set("detail", QString());
    EXPECT_FALSE(detail->isVisible());
    EXPECT_TRUE(percent->isVisible());
}

TEST_F(GaugeViewsTest, DigitalCardWritesItsNumberInsideTheGraphicOnly) {
    ViewHarness view("StyledGauge.qml", {60, 120},
                     {{"style", "digital"}, {"value", 0.7}, {"detail", "48°C"}});
    ASSERT_TRUE(view.find("gaugeCard")) << view.errors().toStdString();
    // The digital graphic draws the number itself, without a percent sign, so the usual lines must
    // be hidden or the reading would appear twice.
    EXPECT_FALSE(view.find("percentStack")->isVisible());
    auto* graphic = qobject_cast<GaugeGraphicItem*>(view.find("gaugeGraphic"));
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->number(), "70");
    EXPECT_EQ(graphic->detail(), "48°C");
}

TEST_F(GaugeViewsTest, OnlyAnExactStyleNameDrawsACard) {
    ViewHarness view("StyledGauge.qml", {60, 120}, {{"style", "dial"}, {"value", 1.3}});
    ASSERT_TRUE(view.find("gaugeCard")) << view.errors().toStdString();
    EXPECT_EQ(text(view.find("percentLine")), "100%");
    EXPECT_EQ(view.find("gaugeGraphic")->property("style").toString(), "dial");
    // Changing only the case makes the name unknown, and the live view must swap the card for the
    // liquid gauge rather than keep drawing the old style.
    view.set("style", "Dial");
    EXPECT_EQ(view.countShown("gaugeCard"), 0);
    EXPECT_EQ(view.countShown("liquidGauge"), 1);
}

TEST_F(GaugeViewsTest, TheGraphicAnimatesToTheNewReading) {
    ViewHarness view("StyledGauge.qml", {60, 120}, {{"style", "segments"}, {"value", 0.2}});
    QQuickItem* graphic = view.find("gaugeGraphic");
    ASSERT_TRUE(graphic) << view.errors().toStdString();
    EXPECT_DOUBLE_EQ(graphic->property("fraction").toDouble(), 0.2);
    view.set("value", 0.7);  // eases over 0.3 s from where it was
    // Read straight after the change, the value must not have jumped to its target. Only the upper
    // bound is checked, because how far the animation has come depends on real time.
    EXPECT_LT(graphic->property("fraction").toDouble(), 0.7);
}

TEST_F(GaugeViewsTest, LitLampsGlowInTheirColours) {
    ViewHarness view("StyledGauge.qml", {160, 100},
                     {{"style", "segments"}, {"value", 0.7}, {"color", QColor(Qt::blue)}});
    auto* graphic = qobject_cast<GaugeGraphicItem*>(view.find("gaugeGraphic"));
    ASSERT_TRUE(graphic) << view.errors().toStdString();
    const QImage image = view.grab(graphic);
    // The graphic has a margin of 8 on each side, so the lamps are laid out in a size 16 smaller
    // both ways, and lampPixel adds 8, 8 to get back to image coordinates.
    const QList<QRectF> lamps =
        GaugeGraphicItem::lamps(QSizeF(graphic->width(), graphic->height()) - QSizeF(16, 16));
    auto lampPixel = [&](int i) {
        return image.pixelColor((lamps[i].center() + QPointF(8, 8)).toPoint());
    };
    EXPECT_EQ(lampPixel(0), QColor(Qt::blue));
    // A reading of 0.7 lights lamps 0 to 6, so lamp 6 is the last lit one and already amber. rgb()
    // reduces both colours to 8 bits a channel; QColor itself keeps 16, and 0.25 would differ from
    // the pixel read back.
    EXPECT_EQ(lampPixel(6).rgb(), QColor::fromRgbF(1, 0.8f, 0.25f).rgb());
    EXPECT_LT(lampPixel(7).alpha(), 60);  // unlit: a faint white over nothing
}

TEST_F(GaugeViewsTest, PickingATileStoresItsStyleAndEveryGaugeRedraws) {
    platform.defaults.setValue("gauge.style", "Ring");  // names no style: liquid is selected
    // The look page of the settings window hosts the picker.
    ViewHarness picker("SettingsLookPage.qml", {520, 1400});
    ASSERT_TRUE(picker.root()) << picker.errors().toStdString();
    ViewHarness stats("StatsWidget.qml", {186, 100});
    ASSERT_TRUE(stats.root()) << stats.errors().toStdString();
    EXPECT_EQ(picker.find("gaugeTile-liquid")->property("selected").toBool(), true);
    // Six styles with three previews each make 18, and the three of the liquid tile are the only
    // liquid gauges on the page.
    EXPECT_EQ(picker.findAll("previewGauge").size(), 18);
    EXPECT_EQ(picker.findAll("liquidGauge").size(), 3);

    QQuickItem* dialTile = picker.find("gaugeTile-dial");
    EXPECT_EQ(text(picker.findAll("gaugeTileName", dialTile).value(0)), "Licznik");
    // A real mouse press, so the tile must also receive input. mouseClick takes window
    // coordinates, hence the mapping of the tile's centre to the scene.
    QTest::mouseClick(
        dialTile->window(), Qt::LeftButton, {},
        dialTile->mapToScene(QPointF(dialTile->width() / 2, dialTile->height() / 2)).toPoint());
    EXPECT_EQ(platform.defaults.value("gauge.style"), "dial");
    EXPECT_TRUE(dialTile->property("selected").toBool());
    EXPECT_EQ(dialTile->property("border").value<QObject*>()->property("color").value<QColor>(),
              Accent::accentColor());

    // The stats view was built while the stored name still meant liquid and is never touched here,
    // so its two gauges must have followed the stored value by themselves.
    EXPECT_EQ(stats.countShown("gaugeCard"), 2);
    EXPECT_EQ(stats.countShown("liquidGauge"), 0);
    for (QQuickItem* graphic : stats.findAll("gaugeGraphic"))
        EXPECT_EQ(graphic->property("style").toString(), "dial");
}

}  // namespace

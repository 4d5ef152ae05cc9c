/*
 * Loads the batteries widget in a view harness and checks its rows, its empty text and the glyphs
 * of its symbols. The fake platform supplies the batteries, and they must be set before the widget
 * is loaded or shown again, because that is when it reads them. Items are looked up by name, with
 * parts searched inside their own row.
 */
#include <gtest/gtest.h>

#include "activities/BatteryCenter.h"
#include "core/Accent.h"
#include "core/Symbol.h"
#include "core/SystemColors.h"
#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"

namespace {

QList<QQuickItem*> rowsOf(const ViewHarness& view) {
    return view.findAll("batteryRow");
}

// Each row repeats the same part names, so the search is limited to one row. The result is null
// when the row has no such part.
QQuickItem* part(const ViewHarness& view, QQuickItem* row, const char* name) {
    return view.findAll(name, row).value(0);
}

TEST(BatteriesWidgetTest, OneRowPerBatteryWithItsLevelBar) {
    FakePlatform platform;
    platform.power.setMacBattery(80, true);
    platform.power.peripheralBatteries = {{"MX Master 3", 15, false},
                                          {"Magic Keyboard", 45, false}};
    ViewHarness view("BatteriesWidget.qml", {230, 160});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();

    const auto rows = rowsOf(view);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(view.find("emptyText")->isVisible());

    // The machine comes first, and its bar is green because it is charging.
    QQuickItem* mac = rows[0];
    EXPECT_EQ(part(view, mac, "levelText")->property("text").toString(), "80%");
    EXPECT_TRUE(part(view, mac, "chargingBolt")->isVisible());
    EXPECT_EQ(part(view, mac, "symbol")->property("symbolName").toString(), "laptopcomputer");
    EXPECT_EQ(part(view, mac, "barFill")->property("color").value<QColor>(), SystemColors::green());

    QQuickItem* mouse = rows[1];
    EXPECT_EQ(part(view, mouse, "nameText")->property("text").toString(), "MX Master 3");
    EXPECT_FALSE(part(view, mouse, "chargingBolt")->isVisible());
    // At 15 percent the fill takes 0.15 of its track; the tolerance absorbs rounding in the
    // layout.
    EXPECT_NEAR(part(view, mouse, "barFill")->width(),
                part(view, mouse, "barTrack")->width() * 0.15, 0.01);
    // 15 percent is still in the red range, while the keyboard's 45 percent gets the accent
    // colour.
    EXPECT_EQ(part(view, mouse, "barFill")->property("color").value<QColor>(), SystemColors::red());
    EXPECT_EQ(part(view, rows[2], "barFill")->property("color").value<QColor>(),
              Accent::accentColor());
}

TEST(BatteriesWidgetTest, ReadsAgainEachTimeItIsShown) {
    FakePlatform platform;
    ViewHarness view("BatteriesWidget.qml", {230, 160});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_TRUE(rowsOf(view).isEmpty());
    EXPECT_TRUE(view.find("emptyText")->isVisible());
    EXPECT_EQ(view.find("emptyText")->property("text").toString(), "Brak urządzeń z baterią");

    platform.power.peripheralBatteries = {{"Magic Keyboard", 90, false}};
    // Hiding and showing the widget again makes it read the batteries, so the new keyboard appears
    // without a reload of the view.
    view.set("visible", false);
    view.set("visible", true);
    EXPECT_EQ(rowsOf(view).size(), 1);
    EXPECT_FALSE(view.find("emptyText")->isVisible());
}

TEST(BatteriesWidgetTest, EveryBatterySymbolHasAGlyph) {
    // These two are listed by hand; the other names come from symbolFor, so a symbol it returns
    // for these devices without a glyph fails here.
    QStringList names = {"laptopcomputer", "bolt.fill"};
    for (const char* device :
         {"AirPods Pro etui", "AirPods Max", "AirPods Pro", "AirPods", "Beats Solo", "MX Master 3",
          "Magic Trackpad", "Magic Keyboard", "DualSense", "Watch", "iPhone", "iPad", "Pencil",
          "JBL Flip 5", "UPS"})
        names << BatteryCenter::symbolFor(device);
    for (const QString& name : names) EXPECT_TRUE(Symbol::glyph(name)) << name.toStdString();
}

}  // namespace

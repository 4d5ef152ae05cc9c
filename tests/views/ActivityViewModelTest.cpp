/*
 * Tests how ActivityViewModel turns an activity into what is drawn: the card its payload picks
 * and, for a plain row, the kind of value, the level and the widths. The row test goes the whole
 * way: it shows an activity through the shared ActivityCenter and reads the result from a model
 * bound to a NotchState.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "activities/ActivityCenter.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "views/ActivityViewModel.h"

namespace {

using ValueKind = ActivityViewModel::ValueKind;

// Payloads are added to one activity from the lowest precedence to the highest and stay there, so
// each check shows that the newest wins over those before it.
TEST(ActivityViewModelTest, TheFirstPayloadChoosesTheCard) {
    Activity plain("bolt.fill", "Zasilanie", "80%", Qt::green);
    EXPECT_EQ(ActivityViewModel::cardFor(plain), "");
    Activity both = plain;
    both.headphones = HeadphoneInfo{};
    EXPECT_EQ(ActivityViewModel::cardFor(both), "headphones");
    both.drive = DriveInfo{};
    EXPECT_EQ(ActivityViewModel::cardFor(both), "drive");
    both.device = DeviceInfo{};
    EXPECT_EQ(ActivityViewModel::cardFor(both), "device");
    both.screenshot = ScreenshotItem{};
    EXPECT_EQ(ActivityViewModel::cardFor(both), "screenshot");
    both.exportItem = ExportItem{};
    EXPECT_EQ(ActivityViewModel::cardFor(both), "export");
}

TEST(ActivityViewModelTest, PlainRowValueAndLevel) {
    struct Case {
        std::optional<float> level;
        QString value;
        bool listening;
        ValueKind kind;
        double shownLevel;
        double barWidth;
    };
    // The level is held between 0 and 1, and NaN becomes 0: 1.4 shows as 1, -0.2 as 0. The bar is
    // 64 wide when the value text is empty and 46 beside a text. Listening wins over a level.
    const Case cases[] = {
        {std::nullopt, "80%", false, ValueKind::Text, 0, 46},
        {0.5f, "", false, ValueKind::Level, 0.5, 64},
        {1.4f, "140%", false, ValueKind::Level, 1, 46},
        {-0.2f, "", false, ValueKind::Level, 0, 64},
        {std::nanf(""), "", false, ValueKind::Level, 0, 64},
        {0.5f, "ANC", true, ValueKind::Listening, 0.5, 46},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        NotchState::Geometry g;
        g.notchSize = {185, 32};
        g.hasNotch = true;
        NotchState state(g);
        ActivityViewModel model;
        model.setNotchState(&state);
        Activity activity("speaker.wave.2.fill", "Głośność", c.value, Qt::cyan);
        activity.level = c.level;
        if (c.listening) activity.listening = HeadphoneModel{};
        ActivityCenter::shared().show(activity, 3);
        EXPECT_EQ(model.valueKind(), c.kind) << c.value.toStdString();
        EXPECT_DOUBLE_EQ(model.level(), c.shownLevel) << c.value.toStdString();
        EXPECT_DOUBLE_EQ(model.levelBarWidth(), c.barWidth) << c.value.toStdString();
        EXPECT_DOUBLE_EQ(model.titleMinimumScale(), c.listening ? 0.7 : 1.0);
        // The spacer is as wide as the notch set above.
        EXPECT_DOUBLE_EQ(model.cutOutSpacer(), 185);
    }
}

}  // namespace

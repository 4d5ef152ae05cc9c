/*
 * Checks how a stored string becomes a theme, which colour each theme draws with, the geometry of
 * the backdrop patterns, and the shared setting that links the stored value to the views. The
 * backdrop functions take plain sizes and return lines or rectangles, so their numbers can be
 * compared without drawing anything.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/NotchTheme.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "views/NotchThemeSetting.h"
#include "views/ThemeBackdrop.h"

namespace {

TEST(NotchThemeTest, StoredValueResolvesToATheme) {
    struct Case {
        std::optional<QString> stored;
        NotchTheme expected;
    };
    // Matching is exact: another case or a trailing space counts as unknown, and whatever is
    // unknown, empty or absent becomes Classic.
    const Case cases[] = {
        {std::nullopt, NotchTheme::Classic},    {QString(""), NotchTheme::Classic},
        {QString("Neon"), NotchTheme::Classic}, {QString("neon "), NotchTheme::Classic},
        {QString("neon"), NotchTheme::Neon},    {QString("galaxy"), NotchTheme::Galaxy},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotchTheme::resolve(c.stored), c.expected)
            << c.stored.value_or("<absent>").toStdString();
}

TEST(NotchThemeTest, CasesRoundTripInPickerOrder) {
    QStringList raw;
    for (const NotchTheme& t : NotchTheme::allCases()) {
        raw << t.rawName();
        EXPECT_EQ(NotchTheme::fromRawName(t.rawName()), t);
    }
    EXPECT_EQ(raw, QStringList({"classic", "neon", "bubble", "terminal", "luxe", "galaxy"}));
}

TEST(NotchThemeTest, OnlyNeonFollowsTheAccent) {
    const QColor accent = QColor::fromRgbF(0.30f, 0.72f, 1.0f);
    EXPECT_EQ(NotchTheme(NotchTheme::Neon).tint(accent), accent);
    EXPECT_EQ(NotchTheme(NotchTheme::Classic).tint(accent), QColor(Qt::white));
    EXPECT_EQ(NotchTheme(NotchTheme::Bubble).tint(accent), QColor(Qt::white));
    EXPECT_EQ(NotchTheme(NotchTheme::Terminal).tint(accent), QColor::fromRgbF(0.35f, 1.0f, 0.5f));
    EXPECT_EQ(NotchTheme(NotchTheme::Luxe).tint(accent), QColor::fromRgbF(0.95f, 0.78f, 0.40f));
    EXPECT_EQ(NotchTheme(NotchTheme::Galaxy).tint(accent), QColor::fromRgbF(0.72f, 0.55f, 1.0f));
}

TEST(NotchThemeTest, NeonGridLinesCrowdTowardsTheHorizon) {
    struct Case {
        double h;
        QList<double> bars;
    };
    // The first bar lies at 0.45 h and the next ones 8 and 18.8 below it. For h = 32 the third
    // would be at 14.4 + 18.8 = 33.2, past the bottom, so only two remain. Height 0 leaves no bars
    // but keeps the 25 rays.
    const Case cases[] = {{40, {18, 26, 36.8}}, {32, {14.4, 22.4}}, {0, {}}};
    for (const Case& c : cases) {
        const auto grid = ThemeBackdrop::neonGrid(200, c.h);
        EXPECT_EQ(grid.rays.size(), 25);
        ASSERT_EQ(grid.bars.size(), c.bars.size()) << "h = " << c.h;
        for (int i = 0; i < c.bars.size(); ++i) {
            EXPECT_NEAR(grid.bars[i].y(), c.bars[i], 1e-9);
            EXPECT_EQ(grid.bars[i].height(), 1);
        }
    }
    const auto grid = ThemeBackdrop::neonGrid(200, 40);
    // The rays share one start above the top edge, at half the width. Ray 12 of 0 to 24 is the
    // middle one, so it falls straight down.
    EXPECT_EQ(grid.rays.first(), QLineF(100, -24, -140, 40));
    EXPECT_EQ(grid.rays[12], QLineF(100, -24, 100, 40));
}

TEST(NotchThemeTest, ScanlinesEveryThreePoints) {
    const auto lines = ThemeBackdrop::terminalScanlines(100, 7);
    // Height 7 gives lines at 0, 3 and 6, and the last one ends at 7.2.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QRectF(0, 0, 100, 1.2));
    EXPECT_EQ(lines[2], QRectF(0, 6, 100, 1.2));  // reaches past the bottom edge
    EXPECT_TRUE(ThemeBackdrop::terminalScanlines(100, 0).isEmpty());
}

TEST(NotchThemeTest, BrushedLinesAreTheSameOnEveryDraw) {
    const auto lines = ThemeBackdrop::luxeLines(100, 6);
    ASSERT_EQ(lines.size(), 3);
    // The factors differ from line to line but are fixed, so a repaint doesn't make the texture
    // flicker.
    EXPECT_NEAR(lines[0].opacity, 0.05 * 0.568230, 1e-7);
    EXPECT_NEAR(lines[1].opacity, 0.05 * 0.225463, 1e-7);
    EXPECT_NEAR(lines[2].opacity, 0.05 * 0.412838, 1e-7);
    EXPECT_EQ(lines[2].rect, QRectF(0, 4, 100, 1));
    EXPECT_EQ(ThemeBackdrop::luxeLines(100, 6)[1].opacity, lines[1].opacity);
}

TEST(NotchThemeTest, SettingFollowsTheStoredValueAndStoresOnlyRawNames) {
    FakePlatform platform;
    platform.defaults.setValue("notch.theme", "luxe");
    NotchThemeSetting& setting = NotchThemeSetting::shared();
    EXPECT_EQ(setting.theme(), "luxe");
    // The spy starts after the first read, so the step to "luxe" isn't counted.
    QSignalSpy changed(&setting, &NotchThemeSetting::themeChanged);

    platform.defaults.setValue("notch.theme", "Luxe");
    EXPECT_EQ(setting.theme(), "classic");
    setting.choose("terminal");
    EXPECT_EQ(platform.defaults.stringValue("notch.theme"), "terminal");
    EXPECT_EQ(setting.theme(), "terminal");
    setting.choose("bogus");
    EXPECT_EQ(platform.defaults.stringValue("notch.theme"), "terminal");
    // One change is luxe to classic, the other classic to terminal. The refused "bogus" neither
    // writes nor signals.
    EXPECT_EQ(changed.count(), 2);
}

}  // namespace

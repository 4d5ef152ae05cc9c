/*
 * Pins down the texts and choices of the units panel and the table of ready design sizes. The
 * panel tests store a unit and a resolution in Settings, hand the model a typed value and compare
 * what it shows, so Settings is the state that ties the cases to the model. The ratio and new
 * height helpers are static and work on typed texts alone. The last two tests read the preset
 * table and the rule that turns a stored group number into one that exists.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "companions/designers/DesignSize.h"
#include "companions/designers/UnitsPanelModel.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"

namespace {

using Unit = UnitsPanelModel::Unit;

// The results row as one text: "2480 px, 21.0 cm, …".
QString resultsLine(const UnitsPanelModel& model) {
    QStringList parts;
    for (const QVariant& result : model.results())
        parts.append(result.toMap()["value"].toString() + " " + result.toMap()["unit"].toString());
    return parts.join(", ");
}

// Results come in the fixed order px, mm, cm, in, pt with the typed unit left out, so each row
// expects four. Resolution matters only where px takes part: 210 mm is 8.268 in, and times 300
// that is 2480 px, while the 595 pt come from 72 to the inch.
TEST(UnitsPanelTest, ConvertsTheTypedLengthToEveryOtherUnit) {
    struct Case {
        const char* unit;
        const char* value;
        double ppi;
        const char* results;
    };
    // Text that is not a number from its first to its last character counts as 0, hence the rows
    // of zeros for " 210" and "210 mm". Text that parses to something not finite gives dashes
    // instead: 1e400 overflows a double.
    const Case cases[] = {
        {"mm", "210", 300, "2480 px, 21.0 cm, 8.268 in, 595 pt"},
        {"mm", "210,5", 300, "2486 px, 21.1 cm, 8.287 in, 597 pt"},
        {"mm", "210.5", 300, "2486 px, 21.1 cm, 8.287 in, 597 pt"},
        {"px", "1000", 300, "84.7 mm, 8.5 cm, 3.333 in, 240 pt"},
        {"px", "1000", 150, "169.3 mm, 16.9 cm, 6.667 in, 480 pt"},
        {"in", "1", 72, "72 px, 25.4 mm, 2.5 cm, 72 pt"},
        {"pt", "-72", 72, "-72 px, -25.4 mm, -2.5 cm, -1.000 in"},
        {"mm", "", 300, "0 px, 0.0 cm, 0.000 in, 0 pt"},
        {"mm", " 210", 300, "0 px, 0.0 cm, 0.000 in, 0 pt"},  // space first
        {"mm", "210 mm", 300, "0 px, 0.0 cm, 0.000 in, 0 pt"},
        {"mm", "1e400", 300, "– px, – cm, – in, – pt"},
        {"mm", "nan", 300, "– px, – cm, – in, – pt"},
        {"cm", "0x10", 300, "1890 px, 160.0 mm, 6.299 in, 454 pt"},     // strtod reads hex
        {"furlong", "210", 300, "2480 px, 21.0 cm, 8.268 in, 595 pt"},  // unknown: mm
        // A resolution of 0 has no pixels: px cannot be converted either way.
        {"mm", "210", 0, "– px, 21.0 cm, 8.268 in, 595 pt"},
        {"px", "1000", 0, "– mm, – cm, – in, – pt"},
        {"px", "1000", -300, "– mm, – cm, – in, – pt"},
    };
    FakePlatform platform;
    UnitsPanelModel model;
    for (const Case& c : cases) {
        // Settings outlive a row, so unit and resolution are both set again for each one. The
        // model was built before the loop and still has to follow them.
        Settings::designersUnit.set(c.unit);
        Settings::designersPpi.set(c.ppi);
        model.setValue(c.value);
        EXPECT_EQ(resultsLine(model), c.results) << c.unit << " " << c.value << " @" << c.ppi;
    }
}

TEST(UnitsPanelTest, ChipsMarkTheStoredUnitAndResolution) {
    FakePlatform platform;
    UnitsPanelModel model;
    auto selected = [](const QVariantList& chips) {
        QStringList labels;
        for (const QVariant& chip : chips)
            if (chip.toMap()["selected"].toBool()) labels.append(chip.toMap()["label"].toString());
        return labels;
    };
    // Nothing has been stored by this test yet, so mm and 300 are the defaults.
    EXPECT_EQ(selected(model.units()), QStringList{"mm"});
    EXPECT_EQ(selected(model.resolutions()), QStringList{"300"});
    model.chooseResolution(150);
    model.chooseUnit("px");
    EXPECT_EQ(Settings::designersPpi.value(), 150);
    EXPECT_EQ(selected(model.units()), QStringList{"px"});
    EXPECT_EQ(selected(model.resolutions()), QStringList{"150"});
    // A resolution that no chip offers leaves all of them unmarked, while an unknown unit below
    // falls back to mm, the unit the conversion also falls back to.
    Settings::designersPpi.set(151.5);
    EXPECT_EQ(selected(model.resolutions()), QStringList());
    Settings::designersUnit.set("yard");
    EXPECT_EQ(selected(model.units()), QStringList{"mm"});
}

TEST(UnitsPanelTest, RatioReducesWholePositiveNumbers) {
    struct Case {
        const char* width;
        const char* height;
        const char* text;
    };
    // The ratio is reduced by the common divisor and stays whole while its terms are small: 50:1
    // is kept, 51:1 turns into a decimal. 2560 x 1080 reduces to 64:27 and so reads 2.37:1. The
    // last row is the largest signed 64-bit number; it parses, but the division in double rounds
    // it up by one. The longer row of nines does not fit and gives a dash.
    const Case cases[] = {
        {"1920", "1080", "16:9"},
        {"21", "9", "7:3"},
        {"1080", "1350", "4:5"},
        {"50", "1", "50:1"},
        {"51", "1", "51.00:1"},
        {"2560", "1080", "2.37:1"},
        {"1366", "768", "1.78:1"},
        {"+4", "3", "4:3"},
        {"1920.5", "1080", "–"},
        {"1920,0", "1080", "–"},
        {"0", "1080", "–"},
        {"-16", "9", "–"},
        {"", "9", "–"},
        {" 16", "9", "–"},
        {"99999999999999999999", "1", "–"},
        {"9223372036854775807", "1", "9223372036854775808.00:1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitsPanelModel::ratioText(c.width, c.height), c.text)
            << c.width << " x " << c.height;
}

TEST(UnitsPanelTest, NewHeightKeepsTheRatio) {
    struct Case {
        const char* width;
        const char* height;
        const char* newWidth;
        const char* text;
    };
    // New height is new width times height over width: 1000 * 1080 / 1920 = 562.5, shown as 563.
    // The old width must be above zero, but a height of 0 or a negative new width still gives a
    // number. The 1e308 row overflows to infinity and gives a dash.
    const Case cases[] = {
        {"1920", "1080", "1080", "608"},  // 607.5 away from zero
        {"1920", "1080", "1000", "563"}, {"1920.5", "1080", "1080", "607"},
        {"1920", "0", "1080", "0"},      {"1920", "1080", "-1080", "-608"},
        {"0", "1080", "1080", "–"},      {"-1920", "1080", "1080", "–"},
        {"1920", "1080", "1080,5", "–"},  // no comma here
        {"1920", "1080", "", "–"},       {"1920", "1e308", "1e308", "–"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitsPanelModel::newHeightText(c.width, c.height, c.newWidth), c.text)
            << c.width << " " << c.height << " " << c.newWidth;
}

TEST(DesignSizeTest, ThreeGroupsOfEightWithDistinctIds) {
    const auto& groups = DesignSize::presets();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].title, "Social media");
    EXPECT_EQ(groups[1].title, "Druk 300 ppi");
    EXPECT_EQ(groups[2].title, "Ekrany");
    // A repeated id would collapse in the set and leave fewer than 24 entries.
    QSet<QString> ids;
    for (const auto& group : groups) {
        EXPECT_EQ(group.sizes.size(), 8) << group.title.toStdString();
        for (const DesignSize& size : group.sizes) {
            EXPECT_EQ(size.id.size(), 36);
            EXPECT_EQ(size.id, size.id.toUpper());
            ids.insert(size.id);
        }
    }
    EXPECT_EQ(ids.size(), 24);
    // A4 is 210 x 297 mm, which at 300 ppi comes to 2480.3 x 3507.9 px before rounding.
    const DesignSize& a4 = groups[1].sizes[1];
    EXPECT_EQ(a4.title, "A4");
    EXPECT_EQ(QList<int>({a4.width, a4.height, a4.ppi}), QList<int>({2480, 3508, 300}));
    EXPECT_EQ(groups[2].sizes[2].title, "MacBook Pro 14″");
    EXPECT_EQ(DesignSize::presets()[0].sizes[0].id, groups[0].sizes[0].id);  // built once
}

// The index is clamped to the three groups, 0 to 2: 7 gives 2 and -3 gives 0. The parameter has to
// hold any stored 64-bit number, down to the smallest.
TEST(DesignSizeTest, AStoredGroupOutOfRangeShowsTheNearestGroup) {
    EXPECT_EQ(DesignSize::shownGroup(0), 0);
    EXPECT_EQ(DesignSize::shownGroup(2), 2);
    EXPECT_EQ(DesignSize::shownGroup(7), 2);
    EXPECT_EQ(DesignSize::shownGroup(-3), 0);
    EXPECT_EQ(DesignSize::shownGroup(std::numeric_limits<qint64>::min()), 0);
}

}  // namespace

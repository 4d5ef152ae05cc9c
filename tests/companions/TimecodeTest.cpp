/*
 * Checks timecode arithmetic in both directions, then the panel that adds or subtracts two
 * timecodes. Text is read into a 64-bit frame count at the rounded rate, so 29.97 counts 30 frames
 * a second, and text that is unreadable or too large gives no value. The panel shows its result as
 * a timecode and a frame count, but divides by the exact rate for the seconds. The rate is kept in
 * Settings, which the model and the QML view both follow.
 */
#include <gtest/gtest.h>

#include "companions/editors/Timecode.h"
#include "companions/editors/TimecodePanelModel.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"

namespace {

TEST(TimecodeTest, ReadsFieldsOfAnySeparatorAndSign) {
    struct Case {
        const char* text;
        double fps;
        std::optional<qint64> frames;
    };
    // With fewer than four fields the last one is still frames, but with more the first four
    // count: 1:2:3:4:5 is (3600 + 120 + 3) * 25 + 4 = 93079. A field may carry its own sign, so
    // 10:-5 is 250 - 5 = 245. The limit of 64 bits holds for the product too, not just for the
    // number as written.
    const Case cases[] = {
        {"00:00:10:00", 25, 250},
        {"00;00;10;00", 25, 250},
        {"00.00.10,00", 25, 250},
        {" 00 :\t00: 10 :00 ", 25, 250},
        {"10:00", 25, 250},  // the last fields: ten seconds
        {"10::00", 25, 250},
        {"10", 25, 10},  // a lone number is frames
        {"00:00:00:30", 25, 30},
        {"00:00:10:-5", 25, 245},
        {"+1:0:0:0", 25, 90000},
        {"1:2:3:4:5", 25, 93079},  // a fifth field is left out
        {"00:00:10:00", 29.97, 300},
        {"00:00:10:00", 23.976, 240},
        {"00:00:05:12", 59.94, 312},
        {"00:00:1 0:00", 25, std::nullopt},
        {"", 25, std::nullopt},
        {":;.,", 25, std::nullopt},
        {"00:00:1\n0:00", 25, std::nullopt},
        {"00:00:ab:00", 25, std::nullopt},
        {"00:00:--1:00", 25, std::nullopt},
        {"00:00:١٠:00", 25, std::nullopt},  // digits outside ASCII
        {"9223372036854775807", 25, 9223372036854775807},
        {"9223372036854775808", 25, std::nullopt},
        {"9223372036854775807:0:0:0", 25, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Timecode::framesFromTimecode(QString::fromUtf8(c.text), c.fps), c.frames)
            << c.text << " at " << c.fps;
}

TEST(TimecodeTest, WritesWholeSecondsOfTheRoundedRate) {
    EXPECT_EQ(Timecode::timecodeFromFrames(387, 25), "00:00:15:12");
    // The rate rounds to 30, and 462 = 15 * 30 + 12.
    EXPECT_EQ(Timecode::timecodeFromFrames(462, 29.97), "00:00:15:12");
    EXPECT_EQ(Timecode::timecodeFromFrames(30, 25), "00:00:01:05");
    // Hours do not wrap at 24 and may take more than two digits.
    EXPECT_EQ(Timecode::timecodeFromFrames(qint64(100) * 3600 * 25, 25), "100:00:00:00");
    EXPECT_EQ(Timecode::timecodeFromFrames(7, 0), "00:00:07:00");  // at least one a second
}

class TimecodePanelTest : public testing::Test {
protected:
    // Members are built in this order, so the platform is in place before the panel is made and
    // outlives it.
    FakePlatform platform;
    TimecodePanelModel panel;
};

TEST_F(TimecodePanelTest, AddsAndSubtractsTheStartingFieldsAtEachRate) {
    struct Case {
        double fps;
        bool add;
        QString result;
        QString detail;
    };
    // The starting fields are 10:00 and 5:12, so 250 and 137 frames at 25 but 300 and 162 at
    // 29.97. The sum reads as the same timecode at each rate while its frame count differs.
    const Case cases[] = {
        {25, true, "00:00:15:12", "387 kl. · 15.48 s"},
        {25, false, "00:00:04:13", "113 kl. · 4.52 s"},
        {29.97, true, "00:00:15:12", "462 kl. · 15.42 s"},  // seconds divide by 29.97
        {59.94, true, "00:00:15:12", "912 kl. · 15.22 s"},
    };
    for (const Case& c : cases) {
        panel.chooseRate(c.fps);
        panel.setAdd(c.add);
        EXPECT_EQ(panel.resultText(), c.result) << c.fps;
        EXPECT_EQ(panel.detailText(), c.detail) << c.fps;
    }
    EXPECT_EQ(Settings::editorsFps.value(), 59.94);
}

TEST_F(TimecodePanelTest, ANegativeResultIsZeroAndAnUnreadableFieldADash) {
    panel.setAdd(false);
    panel.setA("00:00:01:00");
    // The second field still holds 5:12, so at 25 this is 25 - 137 = -112 frames, raised to zero.
    EXPECT_EQ(panel.resultText(), "00:00:00:00");
    EXPECT_EQ(panel.detailText(), "0 kl. · 0.00 s");

    panel.setB("");
    EXPECT_EQ(panel.resultText(), "–");
    EXPECT_EQ(panel.detailText(), "");

    // A sum beyond 64 bits is no result, not a wrapped one.
    panel.setAdd(true);
    // A lone number is frames, so this is the largest 64-bit count and adding 1 would overflow.
    panel.setA("9223372036854775807");
    panel.setB("1");
    EXPECT_EQ(panel.resultText(), "–");
}

TEST_F(TimecodePanelTest, ARateStoredOutsideThePanelThatIsNoNumberCountsAs25) {
    // Writing straight to the store goes round chooseRate, so the check has to happen on reading.
    platform.defaults.setValue("editors.fps", "fast");
    EXPECT_EQ(panel.fps(), 25);
    EXPECT_EQ(panel.resultText(), "00:00:15:12");
    platform.defaults.setValue("editors.fps", qInf());
    EXPECT_EQ(panel.detailText(), "387 kl. · 15.48 s");
}

TEST_F(TimecodePanelTest, TheStoredRateIsTheSelectedChip) {
    ViewHarness view("TimecodePanel.qml", {420, 100});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_EQ(view.countShown("fps-25.0-true"), 1);
    EXPECT_EQ(view.find("result")->property("text").toString(), "00:00:15:12");
    EXPECT_EQ(view.find("detail")->property("text").toString(), "387 kl. · 15.48 s");

    QMetaObject::invokeMethod(view.find("fps-29.97-false"), "clicked");
    EXPECT_EQ(Settings::editorsFps.value(), 29.97);
    EXPECT_EQ(view.countShown("fps-29.97-true"), 1);
    EXPECT_EQ(view.countShown("fps-25.0-false"), 1);
    EXPECT_EQ(view.find("detail")->property("text").toString(), "462 kl. · 15.42 s");

    // The space splits the digits of one field, which makes the whole timecode unreadable.
    view.find("b")->setProperty("text", "00:00:1 0:00");
    EXPECT_EQ(view.find("result")->property("text").toString(), "–");
    EXPECT_FALSE(view.find("detail")->isVisible());
}

}  // namespace

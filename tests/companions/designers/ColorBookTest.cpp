/*
 * Checks a colour store that keeps colours as text, and the contrast figures drawn from it. The
 * static functions of ColorBook turn a text into channels, formats and luminance, and need no
 * setup. The shared book holds the history and two wells, and ContrastBoxModel reads its text and
 * background colours from there. Tests that touch the book create a FakePlatform first, which
 * gives them a fresh book, settings, pasteboard and screen picker.
 */
#include <gtest/gtest.h>

#include <QMimeData>

#include "companions/designers/ColorBook.h"
#include "companions/designers/ContrastBoxModel.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"

namespace {

using Rgb = ColorBook::Rgb;

TEST(ColorBookTest, ReadsHexAfterTheFirstCharacterAsASigned64BitNumber) {
    struct Case {
        const char* text;
        Rgb rgb;
    };
    // The first character is dropped unread and the low 24 bits of the number become the channels,
    // so "#FFF" is 0x000FFF, or 0, 15, 255. The lowest 64-bit number does fit, but its low three
    // bytes are zero, so it looks the same as a failure.
    const Case cases[] = {
        {"#0A84FF", {10, 132, 255}},
        {"#0a84ff", {10, 132, 255}},
        {"#FFF", {0, 15, 255}},             // no shorthand
        {"#0A84FF80", {0x84, 0xFF, 0x80}},  // the low three bytes
        {"x123456", {0x12, 0x34, 0x56}},    // any first character
        {"#+10", {0, 0, 16}},
        {"#-1", {255, 255, 255}},  // two's complement
        {"#7FFFFFFFFFFFFFFF", {255, 255, 255}},
        {"#8000000000000000", {0, 0, 0}},  // does not fit
        {"#-8000000000000000", {0, 0, 0}},
        {"#", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"#+", {0, 0, 0}},
        {"#12 34", {0, 0, 0}},
        {"#0x12", {0, 0, 0}},
        {"#GG0000", {0, 0, 0}},
        {"rgb", {0, 0, 0}},
    };
    // Text that cannot be read gives black and no error, so a caller cannot tell it from a real
    // "#000000".
    for (const Case& c : cases) EXPECT_EQ(ColorBook::readHex(c.text), c.rgb) << c.text;
}

TEST(ColorBookTest, FormatsNameTheColourInFiveWays) {
    // The order is part of the contract, as other checks pick formats by index. For HSL, the
    // lightness is (255 + 10) / 510 = 0.52 and the hue 60 × (4 + (10 - 132) / 245) = 210.1.
    const QList<ColorBook::Format> expected = {
        {"HEX", "#0A84FF"},
        {"RGB", "10, 132, 255"},
        {"HSL", "210°, 100%, 52%"},
        {"CSS", "rgb(10 132 255)"},
        {"Kod", "Color(red: 0.039, green: 0.518, blue: 1.000)"},
    };
    EXPECT_EQ(ColorBook::formats("#0A84FF"), expected);
    // The text is kept as typed, lower case too.
    EXPECT_EQ(ColorBook::formats("#0a84ff").front().value, "#0a84ff");
    // Only the first entry repeats the typed text; the others are worked out from the channels, so
    // case makes no difference to them.
    EXPECT_EQ(ColorBook::formats("#0a84ff").mid(1), expected.mid(1));
    EXPECT_EQ(ColorBook::formats("#FFF").at(1).value, "0, 15, 255");
}

TEST(ColorBookTest, HueSaturationAndLightness) {
    struct Case {
        const char* hex;
        const char* hsl;
    };
    // Greys have no spread between channels, so hue and saturation are 0 instead of a division by
    // zero. Above half lightness the saturation has another divisor: #CCE5FF has a spread of 51
    // over 510 - 459 = 51, hence 100%, where the divisor for dark colours, 459, would give 11%.
    const Case cases[] = {
        {"#808080", "0°, 0%, 50%"},     {"#FF0000", "0°, 100%, 50%"},
        {"#00FF00", "120°, 100%, 50%"}, {"#0000FF", "240°, 100%, 50%"},
        {"#FF00FF", "300°, 100%, 50%"}, {"#FFFF00", "60°, 100%, 50%"},  // red and green tie
        {"#FF0001", "0°, 100%, 50%"},  // 359.76° rounds to 360, which is 0
        {"#000000", "0°, 0%, 0%"},      {"#FFFFFF", "0°, 0%, 100%"},
        {"#CCE5FF", "211°, 100%, 90%"},  // lighter than half
    };
    for (const Case& c : cases) EXPECT_EQ(ColorBook::formats(c.hex).at(2).value, c.hsl) << c.hex;
}

TEST(ColorBookTest, LuminanceAfterWcag) {
    EXPECT_DOUBLE_EQ(ColorBook::luminance("#FFFFFF"), 1);
    EXPECT_DOUBLE_EQ(ColorBook::luminance("#000000"), 0);
    // Green 132 is about 0.2307 once linear and adds 0.1650, full blue adds 0.0722 and red 10 adds
    // 0.0006.
    EXPECT_NEAR(ColorBook::luminance("#0A84FF"), 0.2379, 0.0001);
    EXPECT_DOUBLE_EQ(ColorBook::luminance("#0a84ff"), ColorBook::luminance("#0A84FF"));
    EXPECT_DOUBLE_EQ(ColorBook::luminance("no colour"), 0);
}

TEST(ColorBookTest, HexStringRoundsChannelsHalfAwayFromZero) {
    EXPECT_EQ(ColorBook::hexString(QColor(10, 132, 255)), "#0A84FF");
    // 0.5 × 255 is 127.5, which goes up to 128, or 0x80.
    EXPECT_EQ(ColorBook::hexString(QColor::fromRgbF(0.5f, 0, 1)), "#8000FF");
    // An invalid QColor gives no text at all, so it cannot be filed as black.
    EXPECT_EQ(ColorBook::hexString(QColor()), std::nullopt);
}

TEST(ColorBookTest, StartsFromTheStoredHistory) {
    {
        // Lives in its own scope so that it is gone before the second platform starts with a
        // stored history.
        FakePlatform platform;
        const ColorBook& book = ColorBook::shared();
        EXPECT_EQ(book.history(), QStringList());
        EXPECT_EQ(book.selected(), "#0A84FF");
        EXPECT_EQ(book.background(), "#0A84FF");
        EXPECT_EQ(book.text(), "#FFFFFF");
        EXPECT_EQ(book.activeWell(), 0);
    }
    FakePlatform platform;
    // Has to come before shared() is asked for on this platform, because the book takes its first
    // colours from the stored list. The front entry fills the selection and the background, while
    // the text colour keeps its default.
    Settings::designersColors.set({"#112233", "#445566"});
    const ColorBook& book = ColorBook::shared();
    EXPECT_EQ(book.selected(), "#112233");
    EXPECT_EQ(book.background(), "#112233");
    EXPECT_EQ(book.text(), "#FFFFFF");
}

TEST(ColorBookTest, AddingFilesTheColourInTheActiveWellAndTheHistory) {
    FakePlatform platform;
    ColorBook& book = ColorBook::shared();
    // Well 0, active at the start, is the text colour and well 1 the background; add() changes
    // only the active one.
    book.add("#111111");
    EXPECT_EQ(book.text(), "#111111");
    EXPECT_EQ(book.background(), "#0A84FF");
    book.setActiveWell(1);
    book.add("#222222");
    EXPECT_EQ(book.text(), "#111111");
    EXPECT_EQ(book.background(), "#222222");
    EXPECT_EQ(book.selected(), "#222222");

    book.add("#111111");  // moves to the front, no repeat
    EXPECT_EQ(book.history(), (QStringList{"#111111", "#222222"}));
    book.add("#0a84ff");
    book.add("#0A84FF");  // texts are compared as they are
    EXPECT_EQ(book.history(), (QStringList{"#0A84FF", "#0a84ff", "#111111", "#222222"}));

    // Adds 0x00 to 0x13, newest in front. The oldest entries fall off the end, so 0x13 down to
    // 0x06 remain, which is 14.
    for (int i = 0; i < 20; ++i) book.add(QString::asprintf("#%06X", i));
    EXPECT_EQ(book.history().size(), ColorBook::kHistoryLimit);
    EXPECT_EQ(book.history().front(), "#000013");
    EXPECT_EQ(book.history().back(), "#000006");
    EXPECT_EQ(Settings::designersColors.value(), book.history());
}

TEST(ColorBookTest, APickIsAddedAndCopiedAndACancelChangesNothing) {
    FakePlatform platform;
    ColorBook& book = ColorBook::shared();
    // pick() only starts the choice; the book changes when the screen capture answers, and an
    // empty answer is a cancel.
    book.pick();
    platform.screenCapture.answerColor(std::nullopt);
    EXPECT_EQ(book.history(), QStringList());
    EXPECT_EQ(platform.pasteboard.writes, 0);

    book.pick();
    platform.screenCapture.answerColor(QColor(255, 0, 0));
    EXPECT_EQ(book.history(), QStringList{"#FF0000"});
    EXPECT_EQ(book.text(), "#FF0000");
    EXPECT_EQ(book.background(), "#0A84FF");
    ASSERT_NE(platform.pasteboard.current(), nullptr);
    EXPECT_EQ(platform.pasteboard.current()->text(), "#FF0000");
}

TEST(ContrastBoxTest, RatioAndGradesFromTheUnroundedRatio) {
    struct Case {
        const char* text;
        const char* background;
        const char* ratio;
        // In the order of the badges, with limits of 4.5, 7 and 3: a ratio of 3.65 passes only the
        // last.
        bool aa, aaa, large;
    };
    const Case cases[] = {
        {"#FFFFFF", "#0A84FF", "3.65:1", false, false, true},
        {"#FFFFFF", "#000000", "21.00:1", true, true, true},
        {"#000000", "#FFFFFF", "21.00:1", true, true, true},
        {"#777777", "#777777", "1.00:1", false, false, false},
        {"#777777", "#FFFFFF", "4.48:1", false, false, true},  // grey 119
        {"#767676", "#FFFFFF", "4.54:1", true, false, true},   // grey 118
        {"#FFFFFF", "not hex", "21.00:1", true, true, true},   // read as black
    };
    FakePlatform platform;
    ColorBook& book = ColorBook::shared();
    // Made once, before any colour is added, so each row also shows that the box follows later
    // changes to the book.
    ContrastBoxModel box;
    for (const Case& c : cases) {
        // Needed in each round, as the previous one leaves the background well active.
        book.setActiveWell(0);
        book.add(c.text);
        book.setActiveWell(1);
        book.add(c.background);
        EXPECT_EQ(box.ratioText(), c.ratio) << c.text << " on " << c.background;
        const QVariantList badges = box.badges();
        ASSERT_EQ(badges.size(), 3);
        EXPECT_EQ(badges[0].toMap()["passed"].toBool(), c.aa) << c.text;
        EXPECT_EQ(badges[1].toMap()["passed"].toBool(), c.aaa) << c.text;
        EXPECT_EQ(badges[2].toMap()["passed"].toBool(), c.large) << c.text;
        // The ratio puts the lighter colour on top whichever role it has, so a swap leaves it
        // unchanged. The second swap must bring back both texts exactly, even one that is not hex.
        box.swap();
        EXPECT_EQ(box.ratioText(), c.ratio);
        box.swap();
        EXPECT_EQ(book.text(), c.text);
        EXPECT_EQ(book.background(), c.background);
    }
}

TEST(ContrastBoxTest, ARatioThatRoundsUpToTheThresholdStillFails) {
    // #647D66 on white is 4.4995…:1, shown as 4.50:1.
    const double ratio = ContrastBoxModel::ratio("#647D66", "#FFFFFF");
    // Both assertions guard the example itself: without a ratio just below 4.5 that prints as
    // 4.50, the final check would prove nothing about rounding.
    ASSERT_LT(ratio, 4.5);
    ASSERT_EQ(QString::asprintf("%.2f", ratio), "4.50");
    FakePlatform platform;
    ColorBook& book = ColorBook::shared();
    book.add("#647D66");
    book.setActiveWell(1);
    book.add("#FFFFFF");
    EXPECT_FALSE(ContrastBoxModel().badges()[0].toMap()["passed"].toBool());
}

}  // namespace

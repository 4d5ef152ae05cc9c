/*
 * Checks the card shown when a device is plugged in or removed, first its model's text and layout
 * rules, then the loaded DeviceCard.qml. The model tests call static functions of DeviceCardModel
 * with plain values. The view tests pass properties to a ViewHarness, find items by name, and for
 * the connected card also read colours from the drawn image. A FakePlatform is created before the
 * view and so outlives it.
 */
#include <gtest/gtest.h>

#include "activities/DeviceCardModel.h"
#include "core/SpringCurve.h"
#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"

namespace {

using C = DeviceInfo::Category;

// The name becomes the suffix of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
struct SubtitleCase {
    const char* name;
    DeviceInfo info;
    QString subtitle;
};

class DeviceCardSubtitleTest : public ::testing::TestWithParam<SubtitleCase> {};

TEST_P(DeviceCardSubtitleTest, LeavesOutWhatTheNameSays) {
    EXPECT_EQ(DeviceCardModel::subtitle(GetParam().info), GetParam().subtitle);
}

// A subtitle joins category, vendor and detail with " · " and leaves out empty parts and those the
// device name already contains. Letter case does not count: "Moja KLAWIATURA" drops "Klawiatura"
// and leaves "Cherry". When nothing remains, as for "Mysz biurowa" without vendor and detail, the
// subtitle is empty.
INSTANTIATE_TEST_SUITE_P(
    Payloads, DeviceCardSubtitleTest,
    ::testing::Values(SubtitleCase{"keyboard",
                                   {"G80", "Cherry", C::keyboard, "USB 480 Mb/s", true},
                                   "Klawiatura · Cherry · USB 480 Mb/s"},
                      SubtitleCase{"name_has_category",
                                   {"Moja KLAWIATURA", "Cherry", C::keyboard, std::nullopt, true},
                                   "Cherry"},
                      SubtitleCase{"name_has_vendor",
                                   {"Logitech C920", "Logitech", C::webcam, std::nullopt, true},
                                   "Kamera internetowa"},
                      SubtitleCase{"display",
                                   {"DELL U2720Q", "", C::display, "2560 × 1440 · 60 Hz", true},
                                   "Monitor · 2560 × 1440 · 60 Hz"},
                      SubtitleCase{"display_named_monitor",
                                   {"Monitor LG", "", C::display, "2560 × 1440 · 60 Hz", true},
                                   "2560 × 1440 · 60 Hz"},
                      SubtitleCase{
                          "nothing_left", {"Mysz biurowa", "", C::mouse, std::nullopt, true}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Below a housing the inset is its height plus 6, so 32 gives 38 and 37 gives 43. Without one it
// is 12, and the last flag brings back 12 even when the flag before it is set.
TEST(DeviceCardTest, TopInsetBelowTheHousingOnlyWhereThereIsOne) {
    EXPECT_EQ(DeviceCardModel::topInset(32, true, false, false), 38);
    EXPECT_EQ(DeviceCardModel::topInset(37, false, true, false), 43);
    EXPECT_EQ(DeviceCardModel::topInset(7, false, false, false), 12);
    EXPECT_EQ(DeviceCardModel::topInset(24, false, true, true), 12);
}

TEST(DeviceCardTest, ConnectedDeviceShowsSubtitleAndCheckmark) {
    FakePlatform platform;
    ViewHarness view("DeviceCard.qml", {360, 60},
                     {{"name", "G80"},
                      {"vendor", "Cherry"},
                      {"category", "keyboard"},
                      {"detail", "USB 480 Mb/s"},
                      {"connected", true}});
    // Stops here if the QML did not load, since the lines below use the found items without a null
    // check.
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_EQ(view.find("subtitleText")->property("text").toString(),
              "Klawiatura · Cherry · USB 480 Mb/s");
    EXPECT_TRUE(view.find("subtitleText")->isVisible());
    EXPECT_FALSE(view.find("removedText")->isVisible());
    EXPECT_TRUE(view.find("checkmark")->isVisible());
    EXPECT_EQ(view.find("symbol")->opacity(), 1.0);
    EXPECT_EQ(view.find("symbol")->property("symbol").toString(), "keyboard.fill");

    // The category's symbol runs from its first colour at the top to its
    // second at the bottom; the check mark is green.
    const DeviceInfo::Gradient gradient = DeviceInfo::gradient(C::keyboard);
    const QImage symbol = view.grab(view.find("symbol"));
    // Collects one colour per row, from top to bottom: the first pixel that is fully opaque and
    // not nearly black. Half-transparent edges and the dark background are passed over, and rows
    // without ink add nothing.
    const auto inkedRows = [](const QImage& image) {
        QList<QColor> rows;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() == 255 && (c.red() > 40 || c.green() > 40 || c.blue() > 40)) {
                    rows.append(c);
                    break;
                }
            }
        }
        return rows;
    };
    const QList<QColor> rows = inkedRows(symbol);
    ASSERT_GT(rows.size(), 10) << "the symbol draws nothing";
    // Adds up the differences of the three channels and allows less than 90, because the first and
    // last inked rows need not lie exactly at the ends of the gradient.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               90;
    };
    EXPECT_TRUE(near(rows.first(), gradient.top)) << rows.first().name().toStdString();
    EXPECT_TRUE(near(rows.last(), gradient.bottom)) << rows.last().name().toStdString();
    const QList<QColor> check = inkedRows(view.grab(view.find("checkmark")));
    ASSERT_FALSE(check.isEmpty()) << "the check mark draws nothing";
    // Green more than twice as strong as red rules out a white or grey mark.
    EXPECT_GT(check.first().green(), 2 * check.first().red());
}

TEST(DeviceCardTest, TheTileSpringsAsTheCardsSpringSays) {
    const SpringCurve spring = SpringCurve::fromResponse(0.45, 0.62);
    EXPECT_EQ(DeviceCardModel::appearDuration(), spring.durationMs());
    double peak = 0;
    // An easing value above 1 means that the tile is larger than its full size. The curve is
    // sampled at 101 points, and its highest value must pass 1.05.
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, DeviceCardModel::appearEasing().valueForProgress(i / 100.0));
    EXPECT_GT(peak, 1.05);  // the tile overshoots its full size a little
}

TEST(DeviceCardTest, RemovedDeviceShowsTheRemovedLabelAndAFadedSymbol) {
    FakePlatform platform;
    ViewHarness view("DeviceCard.qml", {360, 60},
                     {{"name", "G80"}, {"category", "keyboard"}, {"connected", false}});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_FALSE(view.find("subtitleText")->isVisible());
    EXPECT_TRUE(view.find("removedLabel")->isVisible());
    EXPECT_EQ(view.find("removedSymbol")->property("symbol").toString(), "minus.circle.fill");
    // A width above 0 shows that the symbol takes up room and is not just a name on an empty item.
    EXPECT_GT(view.find("removedSymbol")->implicitWidth(), 0);
    EXPECT_EQ(view.find("removedText")->property("text").toString(), "Odłączono");
    EXPECT_FALSE(view.find("checkmark")->isVisible());
    EXPECT_DOUBLE_EQ(view.find("symbol")->opacity(), 0.45);
}

}  // namespace

/*
 * Checks when two activities count as equal, and how the activity center shows, replaces,
 * refreshes and clears its current one. The center tests create a FakePlatform and then move its
 * clock by hand, so deadlines are reached without waiting. Times in them add up from the first
 * show, and the checks sit just before and exactly on a deadline. The center is shared, and the
 * tests count on nothing being current when they begin.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "activities/Activity.h"
#include "activities/ActivityCenter.h"
#include "fakes/FakePlatform.h"

namespace {

Activity notice(const QString& title) {
    return Activity("bolt.fill", title, QString(), Qt::green);
}

// The headphones payload is what protects this card from plain notices in the tests below.
Activity headphoneCard() {
    Activity a("airpods.pro", "AirPods Pro", QString(), Qt::white);
    a.headphones = HeadphoneInfo{"AirPods Pro", HeadphoneModel::airpodsPro, 90, 80, 50, {}, {}};
    return a;
}

TEST(ActivityTest, SeparatelyBuiltRecordsDifferCopiesAreEqual) {
    const Activity a = notice("Zasilanie");
    const Activity b = notice("Zasilanie");
    // The id is given when a record is built and kept by copies, so two notices with the same text
    // still differ.
    EXPECT_NE(a.id(), b.id());
    EXPECT_FALSE(a.isEqual(b));
    const Activity copy = a;
    EXPECT_TRUE(a.isEqual(copy));
    Activity changed = a;
    changed.value = "50%";
    EXPECT_FALSE(a.isEqual(changed));
}

TEST(ActivityTest, LevelEquality) {
    Activity a = notice("Głośność");
    Activity b = a;
    b.level = 0.5f;
    EXPECT_FALSE(a.isEqual(b));
    a.level = 0.5f;
    EXPECT_TRUE(a.isEqual(b));
    // NaN does not equal itself, so even two activities that share an id and this level compare as
    // different.
    a.level = b.level = std::nanf("");
    EXPECT_FALSE(a.isEqual(b));
}

TEST(ActivityTest, PayloadsComparedByTheirOwnEquality) {
    Activity a = notice("Eksport");
    a.exportItem.emplace();
    a.exportItem->id = "/v/film.mov";
    a.exportItem->size = 100;
    Activity b = a;
    // A copy with another duration stays equal, while another size makes it differ.
    b.exportItem->duration = 12.0;  // not part of an export's identity
    EXPECT_TRUE(a.isEqual(b));
    b.exportItem->size = 101;
    EXPECT_FALSE(a.isEqual(b));
}

TEST(ActivityCenterTest, NewerActivityReplacesAndOwnsItsDeadline) {
    FakePlatform platform;
    auto& center = ActivityCenter::shared();
    const Activity a = notice("A");
    const Activity b = notice("B");
    center.show(a, 4.5);
    ASSERT_TRUE(center.current());
    platform.clock.advance(1);
    // B appears at 1 s and is due at 3.5 s, while A's time would have been 4.5 s. The check after
    // the next step is at 3.4 s.
    center.show(b, 2.5);
    EXPECT_EQ(center.current()->id(), b.id());
    platform.clock.advance(2.4);
    ASSERT_TRUE(center.current());
    // Created after both shows, so it counts just the signal of the clear.
    QSignalSpy spy(&center, &ActivityCenter::currentChanged);
    platform.clock.advance(0.1);  // B's own deadline, 3.5 s after A
    EXPECT_FALSE(center.current());
    EXPECT_EQ(spy.count(), 1);
    const Activity c = notice("C");
    // C appears at 3.5 s and is due at 8.5 s, so it must outlive A's old time at 4.5 s.
    center.show(c, 5);
    platform.clock.advance(1.0);  // A's clear at 4.5 s finds C and leaves it
    ASSERT_TRUE(center.current());
    EXPECT_EQ(center.current()->id(), c.id());
}

TEST(ActivityCenterTest, RepeatedNoticesStayUntilTheLastOnesTime) {
    FakePlatform platform;
    auto& center = ActivityCenter::shared();
    // Notices appear at 0, 0.5, 1, 1.5 and 2 s, and the loop ends at 2.5 s. The first one's time,
    // 1.6 s, passes inside the loop, but the last one is due at 3.6 s.
    for (int i = 0; i < 5; ++i) {
        Activity volume = notice("Głośność");
        volume.level = i / 10.0f;
        center.show(volume, 1.6);
        platform.clock.advance(0.5);
    }
    platform.clock.advance(1.0);  // 1.5 s after the last
    EXPECT_TRUE(center.current());
    platform.clock.advance(0.1);
    EXPECT_FALSE(center.current());
}

// One kind of newcomer: make adds its payload to a plain notice, and replacesHeadphones is the
// expected outcome against a headphone card.
struct DropCase {
    const char* name;
    std::function<void(Activity&)> make;
    bool replacesHeadphones;
};

class ActivityCenterDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(ActivityCenterDropTest, OnlyPlainNoticesYieldToAHeadphoneCard) {
    FakePlatform platform;
    auto& center = ActivityCenter::shared();
    const Activity card = headphoneCard();
    center.show(card, 5.5);
    Activity next = notice("Zasilanie");
    GetParam().make(next);
    platform.clock.advance(1);
    center.show(next, 3.5);
    // Comparing ids tells which of the two is current, whatever their contents.
    EXPECT_EQ(center.current()->id(), GetParam().replacesHeadphones ? next.id() : card.id());
    if (!GetParam().replacesHeadphones) {
        // The card keeps its own deadline; the dropped notice scheduled nothing.
        platform.clock.advance(4.49);
        // The clock is at 5.49 s, past the 4.5 s at which the notice would have ended, and the
        // card is due at 5.5 s.
        EXPECT_TRUE(center.current());
        platform.clock.advance(0.01);
        EXPECT_FALSE(center.current());
        EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    }
}

// Several payloads are default-built, so their presence alone lets a notice replace the card. The
// last lambda makes the case name part of the test name.
INSTANTIATE_TEST_SUITE_P(
    Payloads, ActivityCenterDropTest,
    ::testing::Values(
        DropCase{"plain", [](Activity&) {}, false},
        DropCase{"level", [](Activity& a) { a.level = 0.3f; }, true},
        DropCase{
            "device",
            [](Activity& a) {
                a.device = DeviceInfo{"Mysz", "", DeviceInfo::Category::mouse, std::nullopt, true};
            },
            true},
        DropCase{"drive", [](Activity& a) { a.drive = DriveInfo{}; }, true},
        DropCase{"screenshot", [](Activity& a) { a.screenshot = ScreenshotItem{}; }, true},
        DropCase{"export", [](Activity& a) { a.exportItem = ExportItem{}; }, true},
        DropCase{"listening", [](Activity& a) { a.listening = HeadphoneModel::airpodsPro; }, true},
        DropCase{"headphones", [](Activity& a) { a.headphones = HeadphoneInfo{}; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActivityCenterTest, PlainNoticeReplacesAnyOtherCard) {
    FakePlatform platform;
    auto& center = ActivityCenter::shared();
    Activity device = notice("Mysz");
    device.device = DeviceInfo{"Mysz", "", DeviceInfo::Category::mouse, std::nullopt, true};
    center.show(device, 4.5);
    const Activity power = notice("Zasilanie");
    // The device card still had 4.5 s to run, but it does not hold off a plain notice as a
    // headphone card does.
    center.show(power, 3.5);
    EXPECT_EQ(center.current()->id(), power.id());
}

TEST(ActivityCenterTest, SameIdRefreshKeepsTheFirstDeadline) {
    FakePlatform platform;
    auto& center = ActivityCenter::shared();
    const Activity card = headphoneCard();
    center.show(card, 5.5);
    platform.clock.advance(5);
    // The copy keeps the card's id, which is what lets replaceCurrent accept it.
    Activity refreshed = card;
    refreshed.headphones->chargingCase = 45;
    center.replaceCurrent(refreshed);
    EXPECT_EQ(center.current()->headphones->chargingCase, 45);
    // Reaches 5.5 s, the deadline set by show; the refresh at 5 s did not extend it.
    platform.clock.advance(0.5);
    EXPECT_FALSE(center.current());
}

TEST(ActivityCenterTest, RefreshOfAnotherActivityChangesNothing) {
    FakePlatform platform;
    auto& center = ActivityCenter::shared();
    const Activity card = headphoneCard();
    center.replaceCurrent(card);  // nothing current
    EXPECT_FALSE(center.current());
    const Activity shown = notice("Mysz");
    center.show(shown, 2);
    // The ids differ, so the notice stays. A refresh neither starts a card nor replaces a
    // different one.
    center.replaceCurrent(card);
    EXPECT_EQ(center.current()->id(), shown.id());
}

}  // namespace

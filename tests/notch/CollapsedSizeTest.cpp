/*
 * Pins down the exact size of the collapsed notch for each mode, on four kinds of screen geometry.
 * A test sets preferences or shared services, then builds a fresh NotchSizes over a NotchState and
 * compares collapsedSize() with literal numbers. The mode is passed in, so the services here
 * affect only the measurements and not which mode is chosen. Many heights are the cutout's own
 * height plus a fixed part and a part that grows with the content.
 */
#include <gtest/gtest.h>

#include "activities/ActivityCenter.h"
#include "assistant/QuickTranslation.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchSizes.h"
#include "platform/UserDefaults.h"
#include "send/SendStore.h"
#include "support/QtPrinters.h"

namespace {

using Mode = NotchState::CollapsedMode;

NotchState::Geometry notch185() {
    return {{185, 32}, true, false, 0, false, 32};
}
NotchState::Geometry island() {
    return {{193, 24}, true, true, 4, false, 32};
}
NotchState::Geometry systemIsland() {
    return {{185, 32}, false, true, 38, true, 32};
}
NotchState::Geometry plain() {
    return {{120, 7}, false, false, 0, false, 24};
}

class CollapsedSizeTest : public testing::Test {
protected:
    // Declared before the notch state, so the fakes are in place when the state is built and
    // outlive it.
    FakePlatform platform;
    NotchState notch{notch185()};

    // An absent ticker mode means the date ticker, which enlarges the idle notch; tests that want
    // it remove this key again.
    void SetUp() override { platform.defaults.setValue("ticker.mode", "off"); }

    void showActivity(const Activity& activity) { ActivityCenter::shared().show(activity, 5); }
};

// With the 185 by 32 cutout, the bare idle notch is 12 wider (197), the pet makes it 76 wider
// (261), and the date ticker makes it 224 wider and 20 taller (409 by 52). A pet moved to the dock
// takes no room in the notch.
TEST_F(CollapsedSizeTest, IdleNotchWithTickerPetOrNothing) {
    platform.defaults.setValue("pet.kind", "off");
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Idle), QSizeF(197, 32));
    platform.defaults.remove("pet.kind");  // absent = fox
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Idle), QSizeF(261, 32));
    platform.defaults.setValue("pet.inDock", true);
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Idle), QSizeF(197, 32));
    platform.defaults.remove("ticker.mode");  // absent = date
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Idle), QSizeF(409, 52));
    platform.defaults.setValue("ticker.mode", "custom");
    // A custom ticker of blanks only counts as no ticker, so nothing is reserved for it.
    platform.defaults.setValue("ticker.text", "   ");
    EXPECT_FALSE(NotchSizes(notch).idleTickerVisible());
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Music), QSizeF(261, 32));
}

TEST_F(CollapsedSizeTest, SizesByModeAndCutoutKind) {
    platform.defaults.setValue("pet.kind", "off");
    NotchState islandState(island()), systemState(systemIsland()), plainState(plain());
    struct Case {
        Mode mode;
        // Expected sizes for the same mode on the notch, the drawn island, the system island and
        // the plain screen, in that order.
        QSizeF notch, island, system, none;
    };
    // On the first two geometries the cutout's height is part of the result: Reminder is 32 + 42 =
    // 74 on the notch and 24 + 42 = 66 on the island. The system island gives 0 by 0 for Idle,
    // Music and Holiday, so callers must cope with an empty size.
    for (const Case& c : {
             Case{Mode::Idle, {197, 32}, {281, 24}, {0, 0}, {120, 7}},
             Case{Mode::Music, {261, 32}, {269, 24}, {0, 0}, {190, 26}},
             Case{Mode::Holiday, {261, 32}, {269, 24}, {0, 0}, {190, 26}},
             Case{Mode::Privacy, {409, 32}, {429, 24}, {290, 30}, {290, 28}},
             Case{Mode::Radio, {269, 52}, {261, 44}, {269, 26}, {260, 46}},
             Case{Mode::Reminder, {335, 74}, {343, 66}, {335, 48}, {330, 48}},
             Case{Mode::Translation, {460, 90}, {460, 82}, {460, 64}, {460, 64}},
             Case{Mode::Transfer, {380, 46}, {383, 38}, {380, 20}, {380, 20}},
             Case{Mode::Activity, {409, 32}, {429, 24}, {290, 30}, {290, 28}},
         }) {
        // Names the failing row by its mode's number, since the four expectations look alike for
        // each row.
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(NotchSizes(notch).collapsedSize(c.mode), c.notch);
        EXPECT_EQ(NotchSizes(islandState).collapsedSize(c.mode), c.island);
        EXPECT_EQ(NotchSizes(systemState).collapsedSize(c.mode), c.system);
        EXPECT_EQ(NotchSizes(plainState).collapsedSize(c.mode), c.none);
    }
    // A ticker never shows on a system island or a plain screen.
    platform.defaults.remove("ticker.mode");
    EXPECT_FALSE(NotchSizes(systemState).idleTickerVisible());
    EXPECT_FALSE(NotchSizes(plainState).idleTickerVisible());
    // The island does show the ticker, which adds 20 to its height of 24.
    EXPECT_EQ(NotchSizes(islandState).collapsedSize(Mode::Idle), QSizeF(429, 44));
}

TEST_F(CollapsedSizeTest, TransferLinesCapAtSixPlusOneForTheRest) {
    for (auto [rows, lines] : {std::pair{5, 5}, {6, 6}, {7, 7}, {9, 7}}) {
        SendStore::Job job;
        job.items.resize(rows);
        SendStore::shared().setJobs({{QUuid::createUuid(), job}});
        // The cutout's 32, a fixed 14, and 20 for each line. Nine rows give seven lines, 32 + 14 +
        // 140 = 186, the same as seven rows do.
        EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Transfer).height(), 32 + 14 + 20 * lines)
            << rows;
    }
}

TEST_F(CollapsedSizeTest, TranslationGrowsWithItsTextUpTo128) {
    QuickTranslation& translation = QuickTranslation::shared();
    translation.setResult("Dzień dobry");
    const double oneLine = translation.cardHeight();
    // One line is only bounded, so the test does not rest on an exact text height.
    EXPECT_GT(oneLine, 10);
    EXPECT_LT(oneLine, 40);
    translation.setResult(QString("słowo ").repeated(400));
    EXPECT_EQ(translation.cardHeight(), 128);
    // The cutout's 32, a fixed 40 and the card's height. The 90 in the table of modes is the same
    // sum with a card of 18.
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Translation), QSizeF(460, 32 + 40 + 128));
    // Being busy outweighs the long result that is still set: the card shrinks from 128 to 18.
    translation.setBusy(true);
    EXPECT_EQ(translation.cardHeight(), 18);
}

TEST_F(CollapsedSizeTest, ActivityCardsTakeTheirOwnSize) {
    Activity drive("externaldrive.fill", "Dysk", "", Qt::white);
    // An empty DriveInfo is enough, as the size follows from which detail the activity carries.
    drive.drive = DriveInfo{};
    showActivity(drive);
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Activity), QSizeF(500, 90));
    // The temporary state lives until the end of the whole expression, so it is still there while
    // collapsedSize() runs.
    EXPECT_EQ(NotchSizes(NotchState(plain())).collapsedSize(Mode::Activity), QSizeF(500, 64));

    Activity buds("airpodspro", "AirPods Pro", "", Qt::white);
    buds.headphones = HeadphoneInfo();
    buds.headphones->model = HeadphoneModel::airpodsPro;
    showActivity(buds);
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Activity), QSizeF(300, 65));
    buds.headphones->model = HeadphoneModel::airpodsMax;
    // The clock stands still, so no earlier activity has expired; showing the changed one must
    // replace it for the narrower width of 235 to appear.
    showActivity(buds);
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Activity), QSizeF(235, 65));

    Activity device("cable.connector", "USB", "", Qt::white);
    device.device = DeviceInfo{};
    showActivity(device);
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Activity), QSizeF(380, 84));

    Activity listening("airpodspro", "Tryb", "", Qt::white);
    listening.listening = HeadphoneModel::airpodsPro;
    showActivity(listening);
    EXPECT_EQ(NotchSizes(notch).collapsedSize(Mode::Activity), QSizeF(465, 32));
}

}  // namespace

/*
 * Checks a drive's card from its figures up to its buttons. The plain tests ask `DriveInfo` and
 * `DriveCardModel` directly for the used fraction and the detail line. The view tests load the QML
 * card with one drive and look up its parts by name, to see which are shown and with what text.
 * The last test takes its drive from the started monitor instead of building it by hand, so that
 * its buttons act on a volume the fake platform knows.
 */
#include <gtest/gtest.h>

#include "activities/ActivityCenter.h"
#include "drives/DriveCardModel.h"
#include "fakes/FakePlatform.h"
#include "support/DriveVolumes.h"
#include "support/ViewHarness.h"

namespace {

// A mounted stick with 16 of 64 GB free, so three quarters are used. Tests change single fields
// from here.
DriveInfo drive(const QString& volume, const QString& title, std::optional<QString> connection) {
    DriveInfo d;
    d.volume = volume;
    d.title = title;
    d.kind = DriveInfo::Kind::pendrive;
    d.connection = std::move(connection);
    d.nominal = "64 GB";
    d.total = 64'000'000'000;
    d.volumeTotal = 64'000'000'000;
    d.free = 16'000'000'000;
    d.path = "/media/ola/" + volume;
    return d;
}

// The volume name is added only when it differs from the title, and an unknown connection leaves
// no empty separator behind.
TEST(DriveCardTest, DetailLeavesOutWhatTheTitleSays) {
    EXPECT_EQ(DriveCardModel::detailText(drive("KINGSTON", "Kingston DT", "USB 5 Gb/s")),
              "Pendrive · USB 5 Gb/s · KINGSTON");
    EXPECT_EQ(DriveCardModel::detailText(drive("Stick", "Stick", "USB 5 Gb/s")),
              "Pendrive · USB 5 Gb/s");
    EXPECT_EQ(DriveCardModel::detailText(drive("Stick", "Stick", std::nullopt)), "Pendrive");
}

// The volume's own size comes first: (100 - 25) / 100 = 0.75. More free space than the volume
// holds gives 0, not a negative share. Without a volume size the disk's size takes over: (1000 -
// 250) / 1000 = 0.75. With no size at all, or no free figure, there is no usage to show.
TEST(DriveCardTest, UsageIsMeasuredAgainstTheVolumeItself) {
    DriveInfo d = drive("A", "A", std::nullopt);
    d.total = 1'000'000'000'000;  // the disk holds more than this volume
    d.volumeTotal = 100'000'000'000;
    d.free = 25'000'000'000;
    EXPECT_DOUBLE_EQ(d.usedFraction(), 0.75);
    d.free = 200'000'000'000;
    EXPECT_DOUBLE_EQ(d.usedFraction(), 0);
    d.free = 0;
    EXPECT_DOUBLE_EQ(d.usedFraction(), 1);
    d.volumeTotal.reset();
    d.free = 250'000'000'000;
    EXPECT_DOUBLE_EQ(d.usedFraction(), 0.75);
    d.total = 0;
    EXPECT_FALSE(d.hasUsage());
    d.total = 10;
    d.free.reset();
    EXPECT_FALSE(d.hasUsage());
    EXPECT_DOUBLE_EQ(d.usedFraction(), 0);
}

class DriveCardViewTest : public ::testing::Test {
protected:
    std::unique_ptr<ViewHarness> show(const DriveInfo& d) {
        auto view = std::make_unique<ViewHarness>("DriveCard.qml", QSize(460, 64),
                                                  QVariantMap{{"drive", QVariant::fromValue(d)}});
        return view;
    }
    // Built before each test body and destroyed after it, so it outlives the views, which are
    // locals of the tests.
    FakePlatform platform;
};

TEST_F(DriveCardViewTest, MountedDriveShowsDetailUsageAndButtons) {
    const auto view = show(drive("KINGSTON", "Kingston DT", "USB 5 Gb/s"));
    ASSERT_TRUE(view->root()) << view->errors().toStdString();
    EXPECT_EQ(view->find("nominal")->property("text").toString(), "64 GB");
    EXPECT_EQ(view->find("title")->property("text").toString(), "Kingston DT");
    EXPECT_TRUE(view->find("detail")->isVisible());
    EXPECT_TRUE(view->find("usage")->isVisible());
    // The full track is 110 wide, so three quarters used gives 82.5.
    EXPECT_DOUBLE_EQ(view->find("usedBar")->width(), 110 * 0.75);
    EXPECT_TRUE(view->find("free")->property("text").toString().startsWith("wolne 16"));
    EXPECT_TRUE(view->find("buttons")->isVisible());
    EXPECT_FALSE(view->find("safeToUnplug")->isVisible());
}

TEST_F(DriveCardViewTest, EjectedDriveSaysItCanBeUnplugged) {
    DriveInfo d = drive("Stick", "Stick", "USB");
    d.ejected = true;
    d.free.reset();
    const auto view = show(d);
    ASSERT_TRUE(view->root()) << view->errors().toStdString();
    EXPECT_TRUE(view->find("safeToUnplug")->isVisible());
    EXPECT_FALSE(view->find("detail")->isVisible());
    EXPECT_FALSE(view->find("usage")->isVisible());
    EXPECT_FALSE(view->find("buttons")->isVisible());
}

// The free figure is still set here; the missing sizes alone hide the usage.
TEST_F(DriveCardViewTest, UnknownSizeHidesUsageButKeepsDetail) {
    DriveInfo d = drive("Stick", "Stick", std::nullopt);
    d.total = 0;
    d.volumeTotal.reset();
    const auto view = show(d);
    ASSERT_TRUE(view->root()) << view->errors().toStdString();
    EXPECT_FALSE(view->find("usage")->isVisible());
    EXPECT_EQ(view->find("detail")->property("text").toString(), "Pendrive");
}

TEST_F(DriveCardViewTest, ButtonsRevealAndEject) {
    // Attached before the monitor starts, so that `first()` below has a drive to return.
    platform.volumes.attach(stickVolume("Photos", "sdb"));
    DriveMonitor::shared().start();
    const auto view = show(DriveMonitor::shared().drives().first());
    ASSERT_TRUE(view->root()) << view->errors().toStdString();
    // Emits the button's signal directly, so no pointer position or window focus is involved.
    QMetaObject::invokeMethod(view->find("revealButton"), "clicked");
    EXPECT_EQ(platform.workspace.openedFolders, QStringList{"/media/ola/Photos"});
    // Without a file manager the card says so in place of its detail, for a while.
    const QString detail = view->find("detail")->property("text").toString();
    platform.workspace.folderFailure = "Brak menedżera plików";
    QMetaObject::invokeMethod(view->find("revealButton"), "clicked");
    EXPECT_EQ(view->find("detail")->property("text").toString(), "Brak menedżera plików");
    // The notice is timed by the fake clock, so the test moves that clock on and does not wait.
    // The detail must then be back exactly as it was.
    platform.clock.advance(4);
    EXPECT_EQ(view->find("detail")->property("text").toString(), detail);
    // A busy volume still gets its eject request, and the refusal is reported as an activity.
    platform.volumes.busy.insert("/media/ola/Photos");
    QMetaObject::invokeMethod(view->find("ejectButton"), "clicked");
    EXPECT_EQ(platform.volumes.ejectRequests, QStringList{"/media/ola/Photos"});
    EXPECT_EQ(ActivityCenter::shared().current()->title, "Dysk jest w użyciu");
}

}  // namespace

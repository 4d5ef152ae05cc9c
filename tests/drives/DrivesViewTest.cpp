/*
 * Tests the drives tab at two levels: DrivesViewModel through its text and roles, and
 * DrivesView.qml loaded in a ViewHarness, where items are found by name and clicked by invoking
 * their signal. The sticks are attached before the view or model is built, and later mounts and
 * unmounts have to reach the tiles by way of the monitor. Clicks are followed to the fake
 * platform, which records the folders opened, ejects requested and programs launched.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "drives/DrivesViewModel.h"
#include "support/DriveVolumes.h"
#include "support/ViewHarness.h"

namespace {

class DrivesViewTest : public ::testing::Test {
protected:
    // Built before and destroyed after the views and models, which are locals of the tests.
    FakePlatform platform;
};

TEST_F(DrivesViewTest, DetailJoinsTitleKindAndConnection) {
    DriveInfo d;
    d.title = "SanDisk Ultra";
    d.kind = DriveInfo::Kind::pendrive;
    // A drive without a connection also loses the separator, so the text ends with the kind.
    EXPECT_EQ(DrivesViewModel::detailText(d), "SanDisk Ultra · Pendrive");
    d.connection = "USB 5 Gb/s";
    EXPECT_EQ(DrivesViewModel::detailText(d), "SanDisk Ultra · Pendrive · USB 5 Gb/s");
}

TEST_F(DrivesViewTest, OneTilePerDriveFollowingTheMonitor) {
    attachSticks(platform, 2);
    ViewHarness view("DrivesView.qml", {640, 152});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    ASSERT_EQ(view.countShown("tile"), 2);
    const auto tiles = view.findAll("tile");
    EXPECT_EQ(tiles[0]->width(), 300);
    const auto volume = view.findAll("volume", tiles[0]);
    EXPECT_EQ(volume.first()->property("text").toString(), "Stick 0");
    EXPECT_EQ(view.findAll("detail", tiles[0]).first()->property("text").toString(),
              "SanDisk Ultra · Pendrive · USB");
    // A full bar is 280 wide. The stick is half used, which makes 140.
    EXPECT_DOUBLE_EQ(view.findAll("usedBar", tiles[0]).first()->width(), 280 * 0.5);

    platform.volumes.mount(stickVolume("Another", "sdx"));
    EXPECT_EQ(view.countShown("tile"), 3);
    platform.volumes.unmount("/media/ola/Another");
    platform.volumes.unmount("/media/ola/Stick 0");
    EXPECT_EQ(view.countShown("tile"), 1);
}

TEST_F(DrivesViewTest, OpeningTheTabRefreshesFreeSpace) {
    attachSticks(platform, 1);
    VolumeFacts fuller = stickVolume("Stick 0", "sdb");
    fuller.availableCapacity = 0;
    // The sticks were attached with half their space free, so this change is one the view has to
    // fetch when it opens.
    platform.volumes.attach(fuller);
    ViewHarness view("DrivesView.qml", {640, 152});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    // No free space fills the whole bar; the earlier figure would leave it at 140.
    EXPECT_DOUBLE_EQ(view.find("usedBar")->width(), 280);
}

TEST_F(DrivesViewTest, TilesKeepTheirPagesApart) {
    attachSticks(platform, 2);
    DrivesViewModel model;
    // Row 1 is Stick 1, as the rows follow the monitor's order by name.
    model.setShowInfo(1, true);
    EXPECT_FALSE(model.data(model.index(0), DrivesViewModel::ShowInfoRole).toBool());
    EXPECT_TRUE(model.data(model.index(1), DrivesViewModel::ShowInfoRole).toBool());

    // The page stays with the drive when another one comes before it…
    platform.volumes.mount(stickVolume("A first", "sdx"));
    EXPECT_EQ(model.data(model.index(2), DrivesViewModel::PathRole), "/media/ola/Stick 1");
    EXPECT_TRUE(model.data(model.index(2), DrivesViewModel::ShowInfoRole).toBool());
    EXPECT_FALSE(model.data(model.index(0), DrivesViewModel::ShowInfoRole).toBool());
    // …and a drive that comes back starts on its main page.
    platform.volumes.unmount("/media/ola/Stick 1");
    // It returns with the same path to the same row, so its page must have been forgotten at the
    // unmount.
    platform.volumes.mount(stickVolume("Stick 1", "sdc"));
    EXPECT_FALSE(model.data(model.index(2), DrivesViewModel::ShowInfoRole).toBool());
}

TEST_F(DrivesViewTest, PropertiesPageListsTheRows) {
    attachSticks(platform, 1);
    ViewHarness view("DrivesView.qml", {640, 152});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QMetaObject::invokeMethod(view.find("propertiesButton"), "clicked");
    // The main page does not hide at once. The wait ends as soon as it has, or fails after three
    // seconds of real time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.find("mainPage")->isVisible(); }, 3000));
    EXPECT_TRUE(view.find("propertiesPage")->isVisible());
    const auto rows = view.findAll("propertyTitle");
    // Stops the test if the counts differ, before the first row is read.
    ASSERT_EQ(rows.size(), DriveMonitor::shared().drives().first().properties.size());
    EXPECT_EQ(rows.first()->property("text").toString(), "Wolumin");
    EXPECT_EQ(view.findAll("propertyValue").first()->property("text").toString(), "Stick 0");

    // Without a disk tool the button says what to install and opens nothing;
    // one installed meanwhile is named the next time the page opens.
    QQuickItem* tool = view.find("diskUtilityButton");
    EXPECT_TRUE(tool->property("help").toString().startsWith("Brak programu do dysków"));
    QMetaObject::invokeMethod(tool, "clicked");
    EXPECT_TRUE(platform.workspace.launchedIds.isEmpty());
    // Installed while the page is open. Going back and opening the page again is what makes the
    // button read the tool anew.
    platform.applications.install({"org.gnome.DiskUtility", "Disks", ""});
    QMetaObject::invokeMethod(view.find("backButton"), "clicked");
    QMetaObject::invokeMethod(view.find("propertiesButton"), "clicked");
    EXPECT_EQ(tool->property("help").toString(), "Otwórz Dyski GNOME");
    QMetaObject::invokeMethod(tool, "clicked");
    EXPECT_EQ(platform.workspace.launchedIds, QStringList{"org.gnome.DiskUtility"});
    QMetaObject::invokeMethod(view.find("backButton"), "clicked");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.find("propertiesPage")->isVisible(); }, 3000));
}

TEST_F(DrivesViewTest, ButtonsOpenAndEjectTheirDrive) {
    attachSticks(platform, 2);
    ViewHarness view("DrivesView.qml", {640, 152});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    const auto second = view.findAll("tile")[1];
    // Every tile has buttons with the same names, so the search is limited to the second tile.
    QMetaObject::invokeMethod(view.findAll("openButton", second).first(), "clicked");
    EXPECT_EQ(platform.workspace.openedFolders, QStringList{"/media/ola/Stick 1"});
    QMetaObject::invokeMethod(view.findAll("ejectButton", second).first(), "clicked");
    EXPECT_EQ(platform.volumes.ejectRequests, QStringList{"/media/ola/Stick 1"});
    // The eject succeeds and takes the tile away, so the count is read from the view and not
    // through the old item.
    EXPECT_EQ(view.countShown("tile"), 1);
}

// Where no program shows folders, the tile clicked says which to install,
// whole, for a few seconds; the other tile goes on as it was.
TEST_F(DrivesViewTest, WithoutAFileManagerTheTileSaysWhatToInstall) {
    const QString reason = "Brak menedżera plików: zainstaluj np. nautilus, dolphin albo thunar";
    // Set before the click: the fake workspace then reports this reason instead of opening the
    // folder.
    platform.workspace.folderFailure = reason;
    attachSticks(platform, 2);
    ViewHarness view("DrivesView.qml", {640, 152});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    const auto tiles = view.findAll("tile");
    QMetaObject::invokeMethod(view.findAll("openButton", tiles[1]).first(), "clicked");
    QQuickItem* notice = view.findAll("notice", tiles[1]).first();
    EXPECT_TRUE(notice->isVisible());
    QQuickItem* text = view.findAll("noticeText", tiles[1]).first();
    EXPECT_EQ(text->property("text").toString(), reason);
    // Two ways of losing text are ruled out: being cut short, and running past the height of its
    // item.
    EXPECT_FALSE(text->property("truncated").toBool());
    EXPECT_LE(text->property("contentHeight").toReal(), text->height());
    EXPECT_FALSE(view.findAll("notice", tiles[0]).first()->isVisible());
    // The notice is timed by the platform's clock, so the test moves that on instead of waiting.
    platform.clock.advance(4);
    EXPECT_FALSE(notice->isVisible());
}

}  // namespace

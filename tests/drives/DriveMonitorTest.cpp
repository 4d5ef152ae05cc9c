/*
 * Runs the shared DriveMonitor against a fake platform. A test attaches, mounts or unmounts
 * volumes, moves the fake clock, and then compares monitor.drives() and the activity on screen
 * with what it expects. The monitor and ActivityCenter are shared by the whole process, while the
 * fixture and its FakePlatform are built anew for each test. Volumes and defaults that the monitor
 * should find at start are therefore set before start(), and those it should react to come after.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "activities/ActivityCenter.h"
#include "core/SystemColors.h"
#include "drives/DriveMonitor.h"
#include "fakes/FakePlatform.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "platform/linux/DesktopApplicationDirectory.h"
#include "platform/linux/DesktopEntriesWatch.h"
#include "support/DriveVolumes.h"

namespace {

// Keeps the order of the list, so one comparison checks both which drives are published and how
// they are sorted.
QStringList volumes(const QList<DriveInfo>& drives) {
    QStringList names;
    for (const DriveInfo& d : drives) names.append(d.volume);
    return names;
}

class DriveMonitorTest : public ::testing::Test {
protected:
    const std::optional<Activity>& current() { return ActivityCenter::shared().current(); }
    // The activity on screen and, after `seconds` more, whether it is still there.
    bool shownFor(double seconds) {
        // There must be an activity on entry, as it is read unchecked. Its id is copied because
        // current() may be empty or hold another activity once the clock has moved.
        const QUuid id = current()->id();
        // Looks just before and just after the deadline: for 6 seconds the activity must still be
        // there at 5.99 and be gone at 6.01. Stepping around the exact moment keeps rounding of
        // the doubles out of the result.
        platform.clock.advance(seconds - 0.01);
        const bool still = current() && current()->id() == id;
        platform.clock.advance(0.02);
        // Another activity in its place counts as gone too, since only the id is compared.
        return still && !(current() && current()->id() == id);
    }

    // Declared before monitor because members are built in this order: the fake platform is in
    // place by the time DriveMonitor::shared() is called.
    FakePlatform platform;
    DriveMonitor& monitor = DriveMonitor::shared();
};

TEST_F(DriveMonitorTest, VolumesPresentAtStartArePublishedQuietly) {
    platform.volumes.attach(stickVolume("Zeta", "sdc"));
    platform.volumes.attach(stickVolume("alfa", "sdb"));
    platform.volumes.attach(stickVolume("Beta", "sdd"));
    monitor.start();
    // Neither the order of attaching nor plain character order gives this list. The latter would
    // put "alfa" last, after the capitals, so the sort has to ignore case.
    EXPECT_EQ(volumes(monitor.drives()), (QStringList{"alfa", "Beta", "Zeta"}));
    EXPECT_FALSE(current());
}

TEST_F(DriveMonitorTest, MountShowsTheDriveForSixSeconds) {
    monitor.start();
    platform.volumes.mount(stickVolume("Photos", "sdb"));
    ASSERT_EQ(monitor.drives().size(), 1);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->icon, "externaldrive.fill");
    EXPECT_EQ(current()->title, "SanDisk Ultra");
    EXPECT_EQ(current()->value, "64 GB");
    EXPECT_EQ(current()->drive, monitor.drives().first());
    EXPECT_TRUE(current()->connected);
    EXPECT_TRUE(shownFor(6));
}

// A second partition joins the list without a new activity while its disk still counts as just
// announced.
TEST_F(DriveMonitorTest, PartitionsOfOneDiskAnnounceOnce) {
    monitor.start();
    platform.volumes.mount(stickVolume("B", "sdb"));
    const QUuid first = current()->id();
    platform.clock.advance(3.9);
    platform.volumes.mount(stickVolume("A", "sdb"));
    EXPECT_EQ(volumes(monitor.drives()), (QStringList{"A", "B"}));
    EXPECT_EQ(current()->id(), first);

    // Four seconds after the last announcement the same disk is new again.
    platform.clock.advance(0.1);
    // The silent mount of A at 3.9 seconds must not restart the four seconds. C comes at 4.0, only
    // 0.1 after A but a full four after B. B's activity would still be on screen then, so a
    // different id means that C replaced it.
    platform.volumes.mount(stickVolume("C", "sdb"));
    EXPECT_NE(current()->id(), first);
}

TEST_F(DriveMonitorTest, OnlyTheLastAnnouncedDiskIsRemembered) {
    monitor.start();
    QSet<QUuid> shown;
    // A1 comes at 0 seconds, B1 at 1 and A2 at 2. A2 is on the same disk as A1 and well within
    // four seconds of it, yet it is announced because B1 has become the last disk. Naming
    // std::pair in the first element gives the whole list its type.
    for (const auto& [name, disk] : {std::pair{"A1", "sdb"}, {"B1", "sdc"}, {"A2", "sdb"}}) {
        platform.volumes.mount(stickVolume(name, disk));
        shown.insert(current()->id());
        platform.clock.advance(1);
    }
    EXPECT_EQ(shown.size(), 3);
}

TEST_F(DriveMonitorTest, UnmountAnnouncesTheEjectedCopy) {
    monitor.start();
    platform.volumes.mount(stickVolume("Photos", "sdb"));
    // Outlasts the six seconds of the mount activity, so what is on screen afterwards can only
    // come from the unmount.
    platform.clock.advance(7);
    platform.volumes.unmount("/media/ola/Photos");
    EXPECT_TRUE(monitor.drives().isEmpty());
    ASSERT_TRUE(current() && current()->drive);
    // The drive has already left drives(), so the activity carries a copy of its own, marked as
    // ejected and without a free space figure.
    EXPECT_TRUE(current()->drive->ejected);
    EXPECT_FALSE(current()->drive->free);
    EXPECT_EQ(current()->drive->volume, "Photos");
    EXPECT_TRUE(shownFor(3.5));

    // A volume that was never a drive goes quietly.
    platform.volumes.mount(stickVolume("other", "sdz"));
    // The activity for "other" has to run out first, or the last check would find it still
    // showing.
    platform.clock.advance(7);
    platform.volumes.unmount("/media/ola/unknown");
    EXPECT_FALSE(current());
}

TEST_F(DriveMonitorTest, RejectedVolumesAreIgnored) {
    monitor.start();
    // Apart from name, device and protocol these are the facts of a stick, which the other tests
    // see accepted.
    VolumeFacts image = stickVolume("Installer", "loop0");
    image.protocol = "Virtual Interface";
    platform.volumes.mount(image);
    EXPECT_TRUE(monitor.drives().isEmpty());
    EXPECT_FALSE(current());
    // The monitor never listed this volume, so its removal must be as silent as its arrival.
    platform.volumes.unmount(image.path);
    EXPECT_FALSE(current());
}

TEST_F(DriveMonitorTest, SwitchedOffAnnouncementsStillPublish) {
    // The setting silences only the activities: the list of drives still follows each mount and
    // unmount.
    platform.defaults.setValue("activity.drives", false);
    monitor.start();
    platform.volumes.mount(stickVolume("Photos", "sdb"));
    EXPECT_EQ(monitor.drives().size(), 1);
    EXPECT_FALSE(current());
    platform.volumes.unmount("/media/ola/Photos");
    EXPECT_TRUE(monitor.drives().isEmpty());
    EXPECT_FALSE(current());

    // Only a stored Boolean false counts.
    platform.defaults.setValue("activity.drives", "no");
    EXPECT_TRUE(DriveMonitor::drivesActivityEnabled());
}

TEST_F(DriveMonitorTest, DebugDriveIsAnnouncedEvenWhenSwitchedOff) {
    platform.defaults.setValue("activity.drives", false);
    platform.defaults.setValue("debugDrive", "/media/ola/Photos");
    platform.volumes.attach(stickVolume("Photos", "sdb"));
    monitor.start();
    EXPECT_FALSE(current());
    // The debug drive is announced with a delay: nothing shows right after start(), and the
    // activity is there once 1.5 seconds have passed.
    platform.clock.advance(1.5);
    ASSERT_TRUE(current() && current()->drive);
    EXPECT_EQ(current()->drive->path, "/media/ola/Photos");
}

TEST_F(DriveMonitorTest, DebugDriveThatIsNoVolumeDoesNothing) {
    platform.defaults.setValue("debugDrive", "/nowhere");
    monitor.start();
    // Two seconds is past the 1.5 after which a debug drive that exists is announced.
    platform.clock.advance(2);
    EXPECT_FALSE(current());
    EXPECT_TRUE(monitor.drives().isEmpty());
}

TEST_F(DriveMonitorTest, RefreshReplacesChangedDrivesOnly) {
    monitor.start();
    platform.volumes.mount(stickVolume("Photos", "sdb"));
    int published = 0;
    QObject::connect(&monitor, &DriveMonitor::drivesChanged, [&] { ++published; });
    monitor.refresh();
    EXPECT_EQ(published, 0);

    // Same name and device as the mounted stick, so attach() replaces the facts of that volume and
    // only the free space differs.
    VolumeFacts fuller = stickVolume("Photos", "sdb");
    fuller.availableCapacity = 1'000;
    platform.volumes.attach(fuller);
    monitor.refresh();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(monitor.drives().first().free, 1'000);

    // Several changed drives are published once, when all are described.
    platform.volumes.mount(stickVolume("Archive", "sdc"));
    // Mounting the second stick publishes as well, so the count starts again before the refresh
    // under test.
    published = 0;
    for (const auto& [name, device] : {std::pair{"Photos", "sdb"}, std::pair{"Archive", "sdc"}}) {
        VolumeFacts emptier = stickVolume(name, device);
        emptier.availableCapacity = 5'000;
        platform.volumes.attach(emptier);
    }
    monitor.refresh();
    EXPECT_EQ(published, 1);
    // Replacing drives keeps the sort by name: Archive comes first although it was mounted second.
    EXPECT_EQ(monitor.drives().first().volume, "Archive");
    EXPECT_EQ(monitor.drives().first().free, 5'000);
    EXPECT_EQ(monitor.drives().last().free, 5'000);
}

TEST_F(DriveMonitorTest, EjectThatFailsWarnsAndKeepsTheDrive) {
    monitor.start();
    platform.volumes.mount(stickVolume("Photos", "sdb"));
    platform.clock.advance(7);
    // Makes the eject fail. The wait above has already cleared the mount activity, so the one
    // found below is the warning.
    platform.volumes.busy.insert("/media/ola/Photos");
    monitor.eject(monitor.drives().first());
    // The request did reach the volumes; it is their refusal that leaves the drive in the list.
    EXPECT_EQ(platform.volumes.ejectRequests, QStringList{"/media/ola/Photos"});
    EXPECT_EQ(monitor.drives().size(), 1);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->title, "Dysk jest w użyciu");
    EXPECT_EQ(current()->icon, "exclamationmark.triangle.fill");
    EXPECT_EQ(current()->tint, SystemColors::orange());
    EXPECT_TRUE(current()->isPlain());
    EXPECT_TRUE(shownFor(3.5));
}

TEST_F(DriveMonitorTest, EjectThatWorksRemovesTheDrive) {
    monitor.start();
    platform.volumes.mount(stickVolume("Photos", "sdb"));
    // There is no wait after the mount, so its activity is still on screen here. The ejected flag
    // below tells the new activity from that one.
    monitor.eject(monitor.drives().first());
    EXPECT_TRUE(monitor.drives().isEmpty());
    ASSERT_TRUE(current() && current()->drive);
    EXPECT_TRUE(current()->drive->ejected);
}

TEST_F(DriveMonitorTest, RevealOpensTheDrivesFolder) {
    monitor.start();
    platform.volumes.mount(stickVolume("My Photos", "sdb"));
    // An empty result means the folder was opened; otherwise reveal() returns the reason as text
    // for the user. The path is passed on with its space as it is.
    EXPECT_EQ(monitor.reveal(monitor.drives().first()), std::nullopt);
    EXPECT_EQ(platform.workspace.openedFolders, QStringList{"/media/ola/My Photos"});
    platform.workspace.folderFailure = "Brak menedżera plików";
    EXPECT_EQ(monitor.reveal(monitor.drives().first()), "Brak menedżera plików");
}

// The disk tool is the desktop's own, found among the installed desktop
// entries: GNOME's Disks before KDE's Partition Manager; without either the
// button says what to install and opens nothing.
TEST_F(DriveMonitorTest, TheDiskToolIsTheDesktopsOwnOrTheHelpSaysWhatToInstall) {
    // One set of installed desktop entries with the program expected to start, empty for none, and
    // the button's help in UTF-8.
    struct Case {
        QStringList installed;
        QString launched;
        const char* help;
    };
    // The last case lists KDE's tool first, so GNOME's must win by preference and not by its place
    // in the list.
    const Case cases[] = {
        {{}, {}, "Brak programu do dysków: zainstaluj gnome-disk-utility albo partitionmanager"},
        {{"org.kde.partitionmanager"}, "org.kde.partitionmanager", "Otwórz Menedżer partycji KDE"},
        {{"org.kde.partitionmanager", "org.gnome.DiskUtility"},
         "org.gnome.DiskUtility",
         "Otwórz Dyski GNOME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed.join(",").toStdString());
        QTemporaryDir data;
        const QString folder = data.filePath("applications");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& id : c.installed) {
            // The file name without ".desktop" is the id under which the application is found.
            QFile entry(QDir(folder).filePath(id + ".desktop"));
            ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\n");
        }
        const DesktopEntriesWatch entries({folder});
        Platform::install<ApplicationDirectory>(
            std::make_unique<DesktopApplicationDirectory>(entries, QStringList{data.path()}));
        // The fake workspace lives through all the cases, so launches of an earlier one must not
        // be counted again.
        platform.workspace.launchedIds.clear();

        EXPECT_EQ(DriveMonitor::diskUtilityHelp(), QString::fromUtf8(c.help));
        EXPECT_EQ(monitor.openDiskUtility(), !c.launched.isEmpty());
        EXPECT_EQ(platform.workspace.launchedIds,
                  c.launched.isEmpty() ? QStringList() : QStringList{c.launched});
        // The directory was built from entries, which ends with this round, so the fake takes its
        // place before that.
        Platform::install<ApplicationDirectory>(std::make_unique<FakeApplicationDirectory>());
    }
}

}  // namespace

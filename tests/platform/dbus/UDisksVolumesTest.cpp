/*
 * Runs the UDisks2 back end against a mock of the service, a made-up sysfs tree and temporary
 * mount folders. SetUp() lays out the disks before the back end starts; started() then starts it
 * and waits for its first list, after which the tests change the mock and wait for what follows.
 * The last two tests install the back end in the platform instead and judge it through the shared
 * drive monitor, the activity center and the notch.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "activities/ActivityCenter.h"
#include "drives/DriveMonitor.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchWindowController.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "platform/linux/PartialDownloads.h"
#include "platform/linux/UDisksVolumes.h"
#include "send/DownloadMonitor.h"
#include "support/FixtureTree.h"
#include "support/GuiLiveness.h"
#include "support/UDisksMock.h"

namespace {

// How long the main thread may go without handling an event: far above any
// honest pause, far below the hang watchdog's 10 s.
constexpr auto kLivenessBound = std::chrono::milliseconds(3000);

// A SanDisk SSD on a 5 Gb/s USB port with two partitions, beside the
// machine's own disk.
class UDisksVolumesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(udisks.isRunning());
        writeSysfs();
        // The mount points are real folders, because space and the read-only flag are read from
        // the file system at that path.
        QDir().mkpath(first());
        QDir().mkpath(second());
        // The empty Serial leaves the one in sysfs to be used, and a RotationRate of 0 means a
        // drive that does not spin. Removable is true here while MediaRemovable is false, and the
        // volume is expected to come out as not removable.
        drive = udisks.addDrive("SanDisk_Extreme", {{"Vendor", "SanDisk"},
                                                    {"Model", "Extreme 55AE"},
                                                    {"Revision", "3R01"},
                                                    {"Serial", ""},
                                                    {"Size", qulonglong(1'000'204'886'016)},
                                                    {"ConnectionBus", "usb"},
                                                    {"Removable", true},
                                                    {"MediaRemovable", false},
                                                    {"Ejectable", false},
                                                    {"CanPowerOff", true},
                                                    {"RotationRate", 0}});
        // The partitions below point to this object through their Table, so wholeDisk() has to
        // spell the path that the mock gives to sdb.
        udisks.addBlock(
            "sdb", {{"Block", block("/dev/sdb", drive)}, {"PartitionTable", {{"Type", "gpt"}}}});
        sdb1 = udisks.addBlock(
            "sdb1", {{"Block", block("/dev/sdb1", drive, "EXTREME", "exfat", "4a2b-10cd")},
                     {"Partition", {{"Table", UDisksMock::objectPath(wholeDisk())}}},
                     {"Filesystem", {{"MountPoints", UDisksMock::mountPoints({first()})}}}});
        // An empty list of mount points is a file system that is not mounted. The tests mount this
        // one when they need a second volume or a change.
        sdb2 = udisks.addBlock("sdb2",
                               {{"Block", block("/dev/sdb2", drive, "Backup", "ext4")},
                                {"Partition", {{"Table", UDisksMock::objectPath(wholeDisk())}}},
                                {"Filesystem", {{"MountPoints", UDisksMock::mountPoints({})}}}});
        // The machine's own disk, mounted at the root.
        QVariantMap system = block("/dev/nvme0n1p2", "/");
        // This disk has "/" for its drive, which is no drive object, so the hint is what marks it
        // as internal.
        system["HintSystem"] = true;
        udisks.addBlock(
            "nvme0n1p2",
            {{"Block", system}, {"Filesystem", {{"MountPoints", UDisksMock::mountPoints({"/"})}}}});
    }

    static QVariantMap block(const QString& device, const QString& drive, const QString& label = "",
                             const QString& type = "", const QString& uuid = "") {
        // UDisks2 sends device paths as byte arrays that end in a zero byte, so the mock's value
        // has one too. A CryptoBackingDevice of "/" means that the block is not an unlocked
        // encrypted one.
        return {{"Device", QByteArray(device.toUtf8() + '\0')},
                {"Drive", UDisksMock::objectPath(drive)},
                {"CryptoBackingDevice", UDisksMock::objectPath("/")},
                {"Size", qulonglong(500'000'000'000)},
                {"IdLabel", label},
                {"IdType", type},
                {"IdUUID", uuid},
                {"HintSystem", false},
                {"HintIgnore", false}};
    }

    // The disk hangs from a USB device that tells its speed and serial.
    void writeSysfs() {
        // The layout is the kernel's: the USB device 2-1 holds its interface 2-1:1.0, and the disk
        // lies several SCSI levels below that.
        const QString usb = sys.filePath("devices/pci0000:00/0000:00:14.0/usb2/2-1");
        const QString disk = usb + "/2-1:1.0/host3/target3:0:0/3:0:0:0/block/sdb";
        // The speed is in megabits per second, so 5000 has to come out as 5'000'000'000 in the
        // volume's facts.
        writeAttributes(usb, {{"speed", "5000"}, {"idVendor", "0781"}, {"serial", "31313130"}});
        // Makes the folders above it as well, among them the interface folder that gets a link
        // below.
        QDir().mkpath(disk);
        QDir().mkpath(sys.filePath("bus/usb"));
        QDir().mkpath(sys.filePath("class/block"));
        // Device and interface both belong to the usb subsystem. A climb from the disk meets the
        // interface first, which has neither speed nor serial here, and must go on to the device.
        QFile::link(sys.filePath("bus/usb"), usb + "/subsystem");
        QFile::link(sys.filePath("bus/usb"), usb + "/2-1:1.0/subsystem");
        // The way in from a device name: the class folder links sdb to its place in the device
        // tree.
        QFile::link(disk, sys.filePath("class/block/sdb"));
    }

    QString first() const { return mounts.filePath("EXTREME"); }
    QString second() const { return mounts.filePath("Backup"); }
    static QString wholeDisk() { return "/org/freedesktop/UDisks2/block_devices/sdb"; }

    // Started and listed.
    std::unique_ptr<UDisksVolumes> started(QList<VolumeFacts>* present = nullptr) {
        auto volumes = std::make_unique<UDisksVolumes>(QDBusConnection::sessionBus(), sys.path());
        // Set up before start(), so that the list cannot be missed. Without a list in 5 s the
        // result is null, which the tests assert against.
        QSignalSpy listed(volumes.get(), &MountedVolumes::listed);
        volumes->start();
        if (!listed.wait(5000)) return nullptr;
        if (present) *present = listed.first().first().value<QList<VolumeFacts>>();
        return volumes;
    }

    UDisksMock udisks;
    QTemporaryDir sys;
    QTemporaryDir mounts;
    // Object paths as the mock returned them, for changing these objects later and counting the
    // calls made on them.
    QString drive, sdb1, sdb2;
};

TEST_F(UDisksVolumesTest, ListsMountedVolumesWithTheirFacts) {
    QList<VolumeFacts> present;
    const auto volumes = started(&present);
    ASSERT_TRUE(volumes);
    // The root and EXTREME. sdb2 is not mounted, and sdb itself has no file system.
    ASSERT_EQ(present.size(), 2);
    // The test relies on no order in the list and tells the two volumes apart by path.
    const VolumeFacts usb = present.first().path == first() ? present[0] : present[1];
    const VolumeFacts root = present.first().path == first() ? present[1] : present[0];
    EXPECT_EQ(root.path, "/");
    EXPECT_EQ(root.isInternal, true);

    EXPECT_EQ(usb.name, "EXTREME");
    EXPECT_EQ(usb.isInternal, false);
    EXPECT_EQ(usb.isBrowsable, true);
    EXPECT_EQ(usb.protocol, "USB");
    EXPECT_EQ(usb.vendor, "SanDisk");
    EXPECT_EQ(usb.model, "Extreme 55AE");
    EXPECT_EQ(usb.revision, "3R01");
    EXPECT_EQ(usb.serial, "31313130");  // the drive tells none, its USB device does
    EXPECT_EQ(usb.linkSpeed, 5'000'000'000);
    EXPECT_EQ(usb.deviceInternal, false);
    EXPECT_EQ(usb.removable, false);
    EXPECT_EQ(usb.mediumType, "Solid State");
    EXPECT_EQ(usb.wholeDiskSize, 1'000'204'886'016);
    EXPECT_EQ(usb.partitionSize, 500'000'000'000);
    EXPECT_EQ(usb.wholeDiskName, "sdb");
    EXPECT_EQ(usb.deviceName, "sdb1");
    EXPECT_EQ(usb.volumeKind, "exfat");
    // The mock gives this in small letters; the facts carry it in capitals.
    EXPECT_EQ(usb.uuid, "4A2B-10CD");
    // The gpt in the partition table of the whole disk, under another name.
    EXPECT_EQ(usb.mediaContent, "GUID_partition_scheme");
    // Space and the mount's read-only flag come from the file system itself.
    EXPECT_TRUE(usb.availableCapacity && usb.totalCapacity);
    EXPECT_EQ(usb.isReadOnly, false);
}

TEST_F(UDisksVolumesTest, FollowsMountsAndUnmounts) {
    const auto volumes = started();
    ASSERT_TRUE(volumes);
    QSignalSpy mounted(volumes.get(), &MountedVolumes::mounted);
    QSignalSpy unmounted(volumes.get(), &MountedVolumes::unmounted);

    udisks.setMountPoints(sdb2, {second()});
    ASSERT_TRUE(mounted.wait(5000));
    const auto facts = mounted.first().first().value<VolumeFacts>();
    EXPECT_EQ(facts.path, second());
    EXPECT_EQ(facts.name, "Backup");
    EXPECT_EQ(facts.wholeDiskName, "sdb");

    udisks.setMountPoints(sdb2, {});
    ASSERT_TRUE(unmounted.wait(5000));
    EXPECT_EQ(unmounted.first().first().toString(), second());

    // A stick pulled out without unmounting: its objects go.
    udisks.remove(sdb1);
    // The spy still holds the first unmount, so the removed partition makes it two.
    ASSERT_TRUE(QTest::qWaitFor([&] { return unmounted.size() == 2; }, 5000));
    EXPECT_EQ(unmounted.last().first().toString(), first());
}

TEST_F(UDisksVolumesTest, DescribesOnlyWhatIsMounted) {
    const auto volumes = started();
    ASSERT_TRUE(volumes);
    // The outer optional tells whether an answer has come, the inner one whether a volume was
    // found. For second(), a folder with nothing mounted on it, the answer comes and is empty.
    std::optional<std::optional<VolumeFacts>> answer;
    volumes->describe(first(), volumes.get(), [&](auto facts) { answer = facts; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ((*answer)->name, "EXTREME");
    answer.reset();
    volumes->describe(second(), volumes.get(), [&](auto facts) { answer = facts; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_FALSE(*answer);
}

TEST_F(UDisksVolumesTest, EjectUnmountsEveryFileSystemThenPowersOff) {
    // Mounted before the back end starts, so the drive has two mounted file systems when the eject
    // is asked for by the path of one.
    udisks.setMountPoints(sdb2, {second()});
    const auto volumes = started();
    ASSERT_TRUE(volumes);
    QSignalSpy unmounted(volumes.get(), &MountedVolumes::unmounted);
    std::optional<bool> ejected;
    volumes->unmountAndEject(first(), volumes.get(), [&](bool ok) { ejected = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ejected.has_value(); }, 10000));
    EXPECT_TRUE(*ejected);
    EXPECT_EQ(udisks.callCount(sdb1, "Unmount"), 1);
    EXPECT_EQ(udisks.callCount(sdb2, "Unmount"), 1);
    EXPECT_EQ(udisks.callCount(drive, "PowerOff"), 1);
    // The signals are waited for separately, as the callback alone does not show that they have
    // arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return unmounted.size() == 2; }, 5000));
}

TEST_F(UDisksVolumesTest, BusyDiskIsNotPoweredOff) {
    udisks.setBusy(sdb1, true);
    const auto volumes = started();
    ASSERT_TRUE(volumes);
    std::optional<bool> ejected;
    volumes->unmountAndEject(first(), volumes.get(), [&](bool ok) { ejected = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ejected.has_value(); }, 10000));
    EXPECT_FALSE(*ejected);
    // The drive may still be in use after a failed unmount, so the power must stay on.
    EXPECT_EQ(udisks.callCount(drive, "PowerOff"), 0);

    // Nothing mounted there: refused at once.
    ejected.reset();
    volumes->unmountAndEject("/nowhere", volumes.get(), [&](bool ok) { ejected = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ejected.has_value(); }, 5000));
    EXPECT_FALSE(*ejected);
}

// The drive monitor over the real back end: a busy eject warns, a mount
// shows the card, an eject that works shows the drive gone.
TEST_F(UDisksVolumesTest, DriveMonitorEndToEnd) {
    FakePlatform platform;
    // Installed before the monitor starts, so that the monitor works on this back end.
    Platform::install<MountedVolumes>(
        std::make_unique<UDisksVolumes>(QDBusConnection::sessionBus(), sys.path()));
    DriveMonitor& monitor = DriveMonitor::shared();
    monitor.start();
    // Two volumes are mounted but one drive is shown: the internal disk at the root is left out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.drives().size() == 1; }, 5000));
    EXPECT_FALSE(ActivityCenter::shared().current());  // present at start
    EXPECT_EQ(monitor.drives().first().nominal, "1 TB");
    EXPECT_EQ(monitor.drives().first().kind, DriveInfo::Kind::ssd);
    EXPECT_EQ(monitor.drives().first().connection, "USB 5 Gb/s");

    udisks.setBusy(sdb1, true);
    monitor.eject(monitor.drives().last());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto& a = ActivityCenter::shared().current();
            return a && a->title == "Dysk jest w użyciu";
        },
        10000));

    // The busy state stays in the mock until it is taken back, and the second eject below has to
    // succeed.
    udisks.setBusy(sdb1, false);
    udisks.setMountPoints(sdb2, {second()});
    // The monitor has an entry for each volume, so the second partition of the same disk makes
    // two.
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.drives().size() == 2; }, 5000));
    const auto& shown = ActivityCenter::shared().current();
    ASSERT_TRUE(shown && shown->drive);
    EXPECT_EQ(shown->drive->volume, "Backup");

    // Ejecting one entry empties the list, because the whole drive goes, with both of its
    // partitions.
    monitor.eject(monitor.drives().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.drives().isEmpty(); }, 10000));
    const auto& gone = ActivityCenter::shared().current();
    ASSERT_TRUE(gone && gone->drive);
    EXPECT_TRUE(gone->drive->ejected);
}

// A container host or a NAS: thousands of mounted disks at start, and a
// thousand more coming at once. The main thread keeps answering, the notch
// opens under the pointer, and each change costs the objects it names, not
// the whole cache.
TEST_F(UDisksVolumesTest, ThousandsOfMountsKeepTheNotchOpening) {
    constexpr int kAtStart = 3000;
    constexpr int kLater = 1000;
    // The folders of both batches are made up front, so that this work falls outside the measured
    // stretches.
    for (int i = 0; i < kAtStart; ++i) QDir().mkpath(mounts.filePath(QString("many%1").arg(i)));
    for (int i = 0; i < kLater; ++i) QDir().mkpath(mounts.filePath(QString("more%1").arg(i)));
    udisks.addMountedDisks("many", mounts.path(), kAtStart);

    FakePlatform platform;
    platform.defaults.registerDefaults({{"openOnHover", true}});
    const ScreenInfo screen = FakeScreens::notchedScreen();
    platform.screens.setScreens({screen});
    auto owned = std::make_unique<UDisksVolumes>(QDBusConnection::sessionBus(), sys.path());
    // Kept because the platform takes over the ownership and is asked for a MountedVolumes, while
    // the test also reads objectsIndexed() from the back end.
    UDisksVolumes& volumes = *owned;
    Platform::install<MountedVolumes>(std::move(owned));
    // Downloads are followed on every volume, watched as the system's are.
    Platform::install<FileProgressCenter>(std::make_unique<PartialDownloads>());
    DriveMonitor& monitor = DriveMonitor::shared();
    auto notch = std::make_unique<NotchWindowController>(screen);
    {
        // The pointer rests on the notch while the disks are being listed:
        // the notch opens, and then shows them all in the drives tab.
        GuiLiveness liveness;
        // The liveness check is already running here, so a start that blocked the thread would
        // count in the worst delay.
        DownloadMonitor::shared().start();
        monitor.start();
        platform.mouse.moveTo({screen.frame.center().x(), 10});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Each poll moves the platform's clock on by a thirtieth of a second, so that
                // whatever the notch times while it opens goes on during the wait.
                platform.clock.advance(1.0 / 30);
                // The 3000 disks and EXTREME make 3001; the root is not counted.
                return notch->state().isExpanded() && monitor.drives().size() == kAtStart + 1;
            },
            120000))
            << monitor.drives().size();
        notch->state().setTab(NotchTab::Tab::Drives);
        // Lets the tab handle its pending events while the delay is still being measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(notch->state().tab(), NotchTab::Tab::Drives);
        EXPECT_LT(liveness.worstDelay(), kLivenessBound);
    }
    EXPECT_FALSE(ActivityCenter::shared().current());  // present at start
    // The second batch is measured without a notch on the screen.
    notch.reset();

    // The counter runs on from the start, so only differences are compared. The bound for the
    // batch is 2 objects * 2 reads * 1000 disks = 4000, while the first 3000 disks alone have 6000
    // objects: a single pass over the whole cache would exceed it.
    const qint64 indexed = volumes.objectsIndexed();
    // The mock's call returns once all of them are sent; they are handled after.
    udisks.addMountedDisks("more", mounts.path(), kLater);
    {
        GuiLiveness liveness;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return monitor.drives().size() == kAtStart + kLater + 1; }, 120000));
        // The same bound holds for changes that arrive while the monitor already shows 3001
        // drives.
        EXPECT_LT(liveness.worstDelay(), kLivenessBound);
    }
    // A drive and a block for each disk, each read once or twice.
    EXPECT_LE(volumes.objectsIndexed() - indexed, 2 * 2 * kLater);
    EXPECT_TRUE(Platform::get<MountedVolumes>().mountPaths().contains(mounts.filePath("more7")));

    // One more file system mounted reads its own object only.
    const qint64 before = volumes.objectsIndexed();
    // Changes one property of one block, so the count of objects read must rise by exactly 1,
    // however many are known. The monitor goes from 4001 drives to 4002.
    udisks.setMountPoints(sdb2, {second()});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return monitor.drives().size() == kAtStart + kLater + 2; }, 10000));
    EXPECT_EQ(volumes.objectsIndexed() - before, 1);
}

}  // namespace

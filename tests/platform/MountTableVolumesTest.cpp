/*
 * Checks which lines of a mount table become volumes, against fixture files laid out in a
 * temporary folder. Device links and removable flags go into a small sysfs tree, a label link into
 * its own folder, and the mounts into a mountinfo file. The reader under test gets these three
 * paths and a function that answers for disk space, so the result doesn't depend on the machine
 * running the test. One comparison of the whole list then checks choice, order, names, sizes and
 * the internal flag together.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/MountTableVolumes.h"
#include "support/FixtureTree.h"

namespace {

// A machine with its system disk, a second internal disk, a USB stick (a
// removable disk), a disk image, and every kind of mount that is no volume.
TEST(MountTableVolumesTest, ListsEachWritableDiskOnceAndTellsWhichAreInternal) {
    QTemporaryDir root;
    const QString sys = root.filePath("sys");
    const QString labels = root.filePath("by-label");
    // /sys/dev/block/<major:minor> leads to the partition in its disk's folder.
    const auto disk = [&](const QString& device, const QString& name, const QString& partition,
                          bool removable) {
        // The removable flag stands in the disk's folder, while the device link made below leads
        // to the partition inside it. For 8:17 the link ends at sdb/sdb1, and the flag is one
        // level up in sdb. An empty partition name links straight to the disk, as for loop0.
        const QString folder = sys + "/devices/pci0/block/" + name;
        writeAttributes(folder, {{"removable", removable ? "1" : "0"}});
        const QString node = partition.isEmpty() ? folder : folder + '/' + partition;
        if (!partition.isEmpty()) writeAttributes(node, {{"partition", "1"}});
        QDir().mkpath(sys + "/dev/block");
        QFile::link(node, sys + "/dev/block/" + device);
    };
    disk("8:1", "sda", "sda1", false);
    disk("8:17", "sdb", "sdb1", true);
    disk("259:1", "nvme0n1", "nvme0n1p1", false);
    disk("7:0", "loop0", "", false);
    QDir().mkpath(labels);
    writeFixtureFile(root.filePath("dev/sdb1"), "");
    // The space is written as \x20 in a label link's name but as octal \040 in mountinfo. Both
    // have to be decoded for the expected "KARTA SD" to match.
    QFile::link(root.filePath("dev/sdb1"), labels + "/KARTA\\x20SD");
    writeFixtureFile(root.filePath("mountinfo"),
                     "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
                     "23 22 8:1 /home /home rw - ext4 /dev/sda1 rw\n"  // the same disk again
                     "24 22 0:5 / /dev rw - devtmpfs udev rw\n"
                     "25 22 0:30 / /tmp rw - tmpfs tmpfs rw\n"
                     "26 22 0:31 / /srv/ram rw - tmpfs /dev/ram0 rw\n"
                     "27 22 259:1 / /data rw - xfs /dev/nvme0n1p1 rw\n"
                     "28 22 8:2 / /boot/efi rw - vfat /dev/sda2 rw\n"
                     "29 22 0:40 / /mnt/nas rw - nfs4 nas:/vol rw\n"
                     "30 22 0:41 / /mnt/ssh rw - fuse.sshfs user@host: rw\n"
                     "31 22 8:17 / /media/ala/KARTA\\040SD rw,nosuid - exfat /dev/sdb1 rw\n"
                     "32 22 7:0 / /media/ala/obraz rw - ext4 /dev/loop0 rw\n"
                     "33 22 8:33 / /media/ala/zamknieta ro - vfat /dev/sdc1 ro\n"
                     "34 22 8:49 / /media/ala/pelna rw - ext4 /dev/sdd1 rw\n"
                     "35 22 8:65 / /media/ala/bez-rozmiaru rw - ext4 /dev/sde1 rw\n");
    MountTableVolumes volumes(root.filePath("mountinfo"), sys, labels,
                              [](const QString& folder) -> std::optional<MountTableVolumes::Space> {
                                  // The mounts that get these two special answers are both absent
                                  // from the expected list, though the table has them as rw.
                                  if (folder.endsWith("bez-rozmiaru"))
                                      return MountTableVolumes::Space{0, 0, false};
                                  if (folder.endsWith("pelna"))
                                      return MountTableVolumes::Space{100, 0, true};
                                  return MountTableVolumes::Space{1000, 400, false};
                              });
    // The root has no folder name to show, so it goes by its device, sda1; /data goes by its
    // folder, and the stick by its label. The loop image has removable 0 like the internal disks,
    // yet is expected as not internal.
    const QList<LocalVolume> expected{
        {"/", "sda1", 1000, 400, true},
        {"/data", "data", 1000, 400, true},
        {"/media/ala/KARTA SD", "KARTA SD", 1000, 400, false},
        {"/media/ala/obraz", "obraz", 1000, 400, false},
    };
    EXPECT_EQ(volumes.list(), expected);
    // A mount table that can't be opened gives an empty list.
    EXPECT_TRUE(MountTableVolumes(root.filePath("none")).list().isEmpty());
}

}  // namespace

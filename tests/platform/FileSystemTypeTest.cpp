/*
 * Checks which file system type a path gets from a mount table, and which types count as network
 * ones. The table is a temporary file, so the mounts of the machine do not matter.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/FileSystemType.h"

namespace {

TEST(FileSystemTypeTest, TheDeepestMountDecidesAndNetworkTypesAreKnown) {
    QTemporaryDir dir;
    QFile table(dir.path() + "/mountinfo");
    table.open(QIODevice::WriteOnly);
    // The type is the field after the lone hyphen, and \040 is an escaped space. /mnt/nas/lokalny
    // is a tmpfs inside the nfs4 mount, so a file there must count as local.
    table.write(
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 0:40 / /mnt/nas rw shared:5 - nfs4 nas:/vol rw\n"
        "41 22 0:41 / /mnt/moj\\040dysk rw - fuse.sshfs user@host: rw\n"
        "42 40 0:42 / /mnt/nas/lokalny rw - tmpfs tmpfs rw\n");
    table.close();
    const FileSystemType types(table.fileName());
    const struct {
        const char* path;
        const char* type;
        bool network;
    } cases[] = {
        {"/home/ala", "ext4", false},
        {"/mnt/nas/filmy", "nfs4", true},
        {"/mnt/nasze", "ext4", false},  // a prefix of the name is not the mount
        {"/mnt/moj dysk/x", "fuse.sshfs", true},
        {"/mnt/nas/lokalny/a", "tmpfs", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(types.of(c.path).toStdString(), c.type) << c.path;
        EXPECT_EQ(FileSystemType::isNetwork(types.of(c.path)), c.network) << c.path;
    }
    // Without a table even the root has an empty type.
    EXPECT_EQ(FileSystemType(dir.path() + "/none").of("/"), "");
    for (const char* type : {"cifs", "smb3", "9p", "fuse.gvfsd-fuse"})
        EXPECT_TRUE(FileSystemType::isNetwork(type));
    // The fuse prefix alone does not make a type a network one.
    EXPECT_FALSE(FileSystemType::isNetwork("fuse.portal"));
}

}  // namespace

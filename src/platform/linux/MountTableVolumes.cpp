/*
 * Turns the kernel's mount table into a list of writable disk volumes with their names, sizes and
 * whether they are internal. list() parses each line, drops memory, network and system mounts and
 * keeps one mount for each device number; only what remains is asked for its space, which spares
 * hidden and repeated mounts the probe. The labels and the findings about disks live in locals of
 * one list() call, so nothing carries over to the next. An unreadable table gives an empty list,
 * and a mount whose space cannot be read is left out.
 */
#include "platform/linux/MountTableVolumes.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "platform/FileSystemType.h"
#include "platform/linux/SysfsAttribute.h"
#include "platform/linux/SysfsBlockDevice.h"

std::unique_ptr<LocalVolumes> LocalVolumes::createDefault() {
    return std::make_unique<MountTableVolumes>();
}

namespace {

struct Mount {
    QString device;  // "major:minor"
    QString path;
    QString type;
    QString source;
    bool readOnly = false;
};

// Compares whole options, so "errors=remount-ro" does not count as "ro".
bool isReadOnly(const QByteArray& options) {
    return options.split(',').contains("ro");
}

// Fields: id parent major:minor root mount-point options [optional…] - type source super-options
std::optional<Mount> parse(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype dash = fields.indexOf("-");
    // Six fields stand before the dash even without optional ones, and three must follow it. In
    // "41 28 8:17 / /mnt/usb rw shared:5 - ext4 /dev/sdb1 rw" the dash is field 7 of 11, so type,
    // source and super-options are fields 8, 9 and 10. The empty piece after the table's last
    // newline is turned away here too.
    if (fields.size() < 6 || dash < 6 || dash + 3 >= fields.size()) return std::nullopt;
    return Mount{QString::fromLatin1(fields[2]), FileSystemType::decodePath(fields[4]),
                 QString::fromUtf8(fields[dash + 1]), FileSystemType::decodePath(fields[dash + 2]),
                 isReadOnly(fields[5]) || isReadOnly(fields[dash + 3])};
}

// The added slash keeps "/bootcamp" from counting as inside "/boot".
bool within(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + '/');
}

// Places the system keeps for itself, not for media.
bool isHidden(const QString& path) {
    static const QStringList system{"/boot", "/efi", "/snap", "/var/snap",      "/proc",
                                    "/sys",  "/dev", "/run",  "/var/lib/docker"};
    // Asked before the list, which holds "/run": /run/media/user/STICK stays visible while
    // /run/user/1000 is hidden.
    if (within(path, "/run/media")) return false;
    return std::any_of(system.begin(), system.end(),
                       [&](const QString& folder) { return within(path, folder); });
}

// Memory file systems hold no disk even when a device is named as their source.
bool isDiskBacked(const Mount& mount) {
    static const QSet<QString> memory{"tmpfs", "ramfs", "devtmpfs", "overlay", "squashfs"};
    return mount.source.startsWith("/dev/") && !memory.contains(mount.type) &&
           !FileSystemType::isNetwork(mount.type);
}

}  // namespace

MountTableVolumes::MountTableVolumes(QString mountTable, QString sysRoot, QString labels,
                                     SpaceProbe space)
    : m_table(std::move(mountTable)),
      m_sysRoot(std::move(sysRoot)),
      m_labels(std::move(labels)),
      m_space(std::move(space)) {}

std::optional<MountTableVolumes::Space> MountTableVolumes::statFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    struct statvfs space {};
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        ::statvfs(path.constData(), &space) != 0)
        return std::nullopt;
    // Block counts are in units of f_frsize: 1,000,000 blocks of 4096 make 4,096,000,000 bytes,
    // more than 32 bits hold, so both factors are widened first. f_bavail leaves out the blocks
    // reserved for root.
    return Space{qint64(space.f_blocks) * qint64(space.f_frsize),
                 qint64(space.f_bavail) * qint64(space.f_frsize), (space.f_flag & ST_RDONLY) != 0};
}

QList<LocalVolume> MountTableVolumes::list() {
    QFile file(m_table);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<Mount> mounts;
    QHash<QString, qsizetype> byDevice;  // each device once, at its shortest path
    for (const QByteArray& line : file.readAll().split('\n')) {
        const std::optional<Mount> mount = parse(line);
        if (!mount || !isDiskBacked(*mount) || isHidden(mount->path)) continue;
        const auto seen = byDevice.constFind(mount->device);
        // The hash holds positions in `mounts`, so a shorter path replaces its entry in place: a
        // device seen at /mnt/data/sub and then at /mnt/data ends as /mnt/data. Between paths of
        // equal length the first stays.
        if (seen == byDevice.constEnd()) {
            byDevice.insert(mount->device, mounts.size());
            mounts.append(*mount);
        } else if (mount->path.size() < mounts[*seen].path.size()) {
            mounts[*seen] = *mount;
        }
    }
    QList<LocalVolume> volumes;
    // Read once, not once for each of what may be thousands of mounts.
    const QHash<QString, QString> labelled =
        mounts.isEmpty() ? QHash<QString, QString>() : labels();
    QHash<QString, bool> internalDisks;  // the partitions of a disk ask once
    for (const Mount& mount : mounts) {
        if (mount.readOnly) continue;
        const std::optional<Space> space = m_space(mount.path);
        if (!space || space->readOnly || space->total <= 0) continue;
        QString name = labelOf(mount.source, labelled);
        // Without a label the mount folder names the volume. "/" has no last part, so an
        // unlabelled root falls through to its device name, such as "sda2".
        if (name.isEmpty()) name = QFileInfo(mount.path).fileName();
        if (name.isEmpty()) name = QFileInfo(mount.source).fileName();
        volumes.append(
            {mount.path, name, space->total, space->free, isInternal(mount.device, internalDisks)});
    }
    return volumes;
}

bool MountTableVolumes::isInternal(const QString& device, QHash<QString, bool>& disks) const {
    // /sys/dev/block/8:17 leads to …/block/sdb/sdb1; a partition's disk is its parent.
    QFileInfo node(m_sysRoot + "/dev/block/" + device);
    QString folder = node.canonicalFilePath();
    // A device number with no node in sysfs cannot be judged and counts as internal.
    if (folder.isEmpty()) return true;
    if (QFileInfo::exists(folder + "/partition")) folder = QFileInfo(folder).path();
    // The key is the disk's folder, after the step up from the partition, so sdb1 and sdb2 share
    // one entry.
    if (const auto known = disks.constFind(folder); known != disks.constEnd()) return *known;
    const QString disk = QFileInfo(folder).fileName();
    static const QSet<QString> attached{"USB", "Secure Digital", "FireWire", "Thunderbolt"};
    const bool internal = !disk.startsWith("loop") &&
                          SysfsAttribute::integer(folder + "/removable") != 1 &&
                          !attached.contains(SysfsBlockDevice::read(m_sysRoot, disk).protocol);
    disks.insert(folder, internal);
    return internal;
}

QHash<QString, QString> MountTableVolumes::labels() const {
    QHash<QString, QString> byDevice;
    const QDir labels(m_labels);
    // The links lead to block devices, which QDir::Files alone would leave out; QDir::System lets
    // them in.
    for (const QFileInfo& link : labels.entryInfoList(QDir::Files | QDir::System)) {
        const QString device = QFileInfo(link.canonicalFilePath()).fileName();
        // A dangling link has no canonical path and is skipped. Of several labels for one device
        // the first listed stays.
        if (device.isEmpty() || byDevice.contains(device)) continue;
        // udev writes blanks and other bytes as \xNN.
        QByteArray name = QFile::encodeName(link.fileName());
        QByteArray out;
        for (qsizetype i = 0; i < name.size(); ++i) {
            bool ok = false;
            const int code = name.mid(i + 2, 2).toInt(&ok, 16);
            // "MY\x20DISK" becomes "MY DISK": the escape is four bytes long, three skipped below
            // and one by the loop.
            if (name.mid(i, 2) == "\\x" && ok) {
                out.append(char(code));
                i += 3;
            } else {
                out.append(name[i]);
            }
        }
        byDevice.insert(device, QString::fromUtf8(out));
    }
    return byDevice;
}

QString MountTableVolumes::labelOf(const QString& source,
                                   const QHash<QString, QString>& labels) const {
    // Both name the device node itself once links (/dev/mapper/…) are followed.
    const QString canonical = QFileInfo(source).canonicalFilePath();
    // A source that does not resolve is looked up by its own last part; a device without a label
    // gives an empty string, which sends list() to its other names.
    return labels.value(QFileInfo(canonical.isEmpty() ? source : canonical).fileName());
}

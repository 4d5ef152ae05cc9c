#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// What the system tells about one mounted volume, the disk it lives on and
// the bus that disk hangs from. Absent values were not reported.
struct VolumeFacts {
    QString path;  // where it is mounted

    // The volume.
    QString name;  // its label, else the last part of its path
    bool isLocal = true;
    std::optional<bool> isInternal;   // part of the system
    std::optional<bool> isBrowsable;  // false for volumes kept hidden
    std::optional<qint64> availableCapacity;
    std::optional<qint64> totalCapacity;
    std::optional<bool> isReadOnly;
    std::optional<QString> formatDescription;  // a readable name of its format
    std::optional<QDateTime> creationDate;
    std::optional<QString> uuid;

    // The device it is on.
    QString protocol;  // "USB", "Secure Digital", "Virtual Interface" for a disk image…
    QString vendor;
    QString model;
    std::optional<bool> deviceInternal;
    std::optional<qint64> wholeDiskSize;  // bytes of the whole medium
    std::optional<qint64> partitionSize;
    std::optional<bool> removable;         // the medium comes out of the device
    std::optional<QString> wholeDiskName;  // "sdb"
    std::optional<QString> deviceName;     // "sdb1"
    std::optional<QString> volumeKind;     // "vfat", "exfat"…
    // The whole disk's content: "GUID_partition_scheme", "FDisk_partition_scheme",
    // "Apple_partition_scheme" or another name.
    std::optional<QString> mediaContent;
    std::optional<QString> revision;  // firmware

    // From the device and the buses above it, nearest first.
    std::optional<QString> mediumType;  // "Solid State", "Rotational"
    std::optional<qint64> linkSpeed;    // bits per second
    std::optional<QString> serial;

    bool operator==(const VolumeFacts&) const = default;
};
Q_DECLARE_METATYPE(VolumeFacts)

// The mounted volumes of the machine: which come and go, what they are, and
// taking a disk away. Nothing here blocks the calling thread; events and
// answers arrive on the main thread.
class MountedVolumes : public QObject {
    Q_OBJECT
public:
    MountedVolumes();
    static std::unique_ptr<MountedVolumes> createDefault();

    // Where the volumes that are not hidden are mounted, as the signals have
    // told so far: empty until `listed`. It is up to date for every receiver
    // of those signals, so a watcher that starts late misses nothing.
    QStringList mountPaths() const { return m_paths; }

    // Begins watching: `listed` follows once with the volumes mounted now
    // (hidden ones left out), then `mounted` and `unmounted` as they change.
    virtual void start() = 0;
    // Reads a volume's facts afresh; `done` gets none when nothing is
    // mounted at `path`. Not called once `context` is gone.
    virtual void describe(const QString& path, QObject* context,
                          std::function<void(std::optional<VolumeFacts>)> done) = 0;
    // Unmounts every file system of the disk that holds `path`, then powers
    // the disk off; `done` tells whether all of it worked.
    virtual void unmountAndEject(const QString& path, QObject* context,
                                 std::function<void(bool)> done) = 0;

signals:
    void listed(const QList<VolumeFacts>& volumes);
    void mounted(const VolumeFacts& volume);
    void unmounted(const QString& path);

private:
    QStringList m_paths;
    QSet<QString> m_pathSet;  // the same, to find one among thousands
};

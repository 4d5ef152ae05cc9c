#pragma once

#include <QList>
#include <QString>
#include <memory>

// One mounted volume on a disk of this machine.
struct LocalVolume {
    QString path;  // where it is mounted
    QString name;  // its label, else the last part of its path
    qint64 total = 0;
    qint64 free = 0;  // what an ordinary user may still write
    bool isInternal = false;
    bool operator==(const LocalVolume&) const = default;
};

// The mounted volumes that a user can write to on this machine's own and
// attached disks: network, memory and pseudo file systems, read-only,
// hidden and repeated mounts are left out. Reads the system's tables at
// once; call it where a short wait is acceptable.
class LocalVolumes {
public:
    virtual ~LocalVolumes() = default;
    static std::unique_ptr<LocalVolumes> createDefault();

    // In the order of the mount table.
    virtual QList<LocalVolume> list() = 0;
};

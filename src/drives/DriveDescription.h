#pragma once

#include <QString>
#include <optional>

#include "activities/DriveInfo.h"
#include "platform/MountedVolumes.h"

// Turns what the system tells about a mounted volume into the drive record,
// and the texts the record is made of.
class DriveDescription {
public:
    struct Described {
        DriveInfo drive;
        // The whole disk's device name, else the volume's path: the volumes
        // of one disk share it.
        QString diskKey;
    };

    // None for a volume that is no external drive: not local, part of the
    // system, hidden, a disk image or on an internal device.
    static std::optional<Described> describe(const VolumeFacts& facts);

    // The size printed on the box: "240 GB" for 239 GB, "1 TB", "1.5 TB".
    static QString nominalCapacityText(qint64 bytes);
    // "31.9 GB (31 914 983 424 B)".
    static QString byteCountText(qint64 bytes);
    // "5 Gb/s", "2.5 Gb/s", "480 Mb/s".
    static QString linkSpeedText(qint64 bitsPerSecond);
    static QString partitionSchemeName(const QString& mediaContent);

private:
    static DriveInfo::Kind kindOf(const VolumeFacts& facts, qint64 size);
    static std::optional<QString> connectionOf(const VolumeFacts& facts);
    static QList<DriveInfo::Property> propertiesOf(const VolumeFacts& facts,
                                                   const DriveInfo& drive);
};

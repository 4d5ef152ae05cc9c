#pragma once

#include <QHash>
#include <functional>
#include <optional>

#include "platform/LocalVolumes.h"

// Local volumes from the kernel's mount table: file systems on block
// devices, each device once at its shortest mount point. A disk counts as
// internal unless it is removable, a loop device or hangs from USB, SD,
// FireWire or Thunderbolt.
class MountTableVolumes : public LocalVolumes {
public:
    struct Space {
        qint64 total = 0;
        qint64 free = 0;
        bool readOnly = false;
    };
    // The size of the file system mounted at a folder; none when the path
    // is not a folder or cannot be asked.
    using SpaceProbe = std::function<std::optional<Space>(const QString& folder)>;

    explicit MountTableVolumes(QString mountTable = QStringLiteral("/proc/self/mountinfo"),
                               QString sysRoot = QStringLiteral("/sys"),
                               QString labels = QStringLiteral("/dev/disk/by-label"),
                               SpaceProbe space = statFolder);

    QList<LocalVolume> list() override;

    static std::optional<Space> statFolder(const QString& folder);

private:
    // `disks`: what was found for each disk's folder so far.
    bool isInternal(const QString& device, QHash<QString, bool>& disks) const;
    // Device name → its label, from the labels folder.
    QHash<QString, QString> labels() const;
    QString labelOf(const QString& source, const QHash<QString, QString>& labels) const;

    QString m_table;
    QString m_sysRoot;
    QString m_labels;
    SpaceProbe m_space;
};

#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <optional>

#include "activities/DriveInfo.h"
#include "drives/DriveDescription.h"
#include "platform/ApplicationDirectory.h"
#include "platform/MountedVolumes.h"

// The mounted external drives: kept by volume path, published sorted by
// volume name, announced as they are mounted and go away. The drives tab
// shows only while the list is not empty, and grows with it.
class DriveMonitor : public QObject {
    Q_OBJECT
public:
    static DriveMonitor& shared();

    const QList<DriveInfo>& drives() const { return m_drives; }

    // Publishes the drives mounted now without announcing them, then follows
    // mounts and unmounts.
    void start();
    // `force` announces the drive even with the announcements off or its disk
    // announced a moment ago.
    void mount(const VolumeFacts& volume, bool force);
    void unmount(const QString& path);
    // Unmounts the drive's disk and powers it off in the background; a
    // refusal is announced.
    void eject(const DriveInfo& drive);
    // Opens the drive's folder in the file manager.
    // The reason, in Polish, when no program shows the drive's folder.
    std::optional<QString> reveal(const DriveInfo& drive);
    // The desktop's disk tool: GNOME's Disks, else KDE's Partition Manager;
    // none when neither is installed.
    static std::optional<InstalledApplication> diskUtility();
    // What the disk tool's button says: the tool it opens, or why it opens
    // none.
    static QString diskUtilityHelp();
    // Opens the disk tool; false when none is installed.
    bool openDiskUtility();
    // Describes every known drive again (free space, properties).
    void refresh();

    // Only a stored false turns the announcements off.
    static bool drivesActivityEnabled();

signals:
    void drivesChanged();

private:
    friend class ServiceRegistry;
    DriveMonitor() = default;
    // Describes and keeps an accepted volume, and publishes the list.
    std::optional<DriveDescription::Described> keep(const VolumeFacts& volume);
    // Puts the drive in its sorted place; false when it was there already
    // as it is.
    bool store(const DriveInfo& drive);
    void drop(const QString& path);
    // Where the drive of `path` named `volume` belongs in `m_drives`.
    qsizetype placeOf(const QString& volume, const QString& path) const;
    void publishDrives();
    void showDriveActivity(const DriveInfo& drive, double seconds);
    void showDriveInUse();

    struct Shown {
        QString disk;
        double at = 0;  // clock uptime
    };

    bool m_started = false;
    QMap<QString, DriveInfo> m_known;
    // Kept in order as drives come and go: thousands of mounts are not
    // sorted again for each one.
    QList<DriveInfo> m_drives;
    std::optional<Shown> m_lastShown;
};

/*
 * Keeps the list of mounted external drives and announces their coming and going. `m_known` finds
 * a record by path and `m_drives` holds the same records in display order; `store` and `drop`
 * change both together but do not signal, so callers follow with `publishDrives`, once for a whole
 * batch. Volume events arrive through the connections made in `start` and pass
 * `DriveDescription::describe` before being stored. The list is kept up to date even when drive
 * activities are switched off.
 */
#include "drives/DriveMonitor.h"

#include <QCollator>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "activities/ActivityCenter.h"
#include "core/Accent.h"
#include "core/Settings.h"
#include "core/SystemColors.h"
#include "core/TabSources.h"
#include "drives/DriveDescription.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {

constexpr double kMountDuration = 6;
constexpr double kGoneDuration = 3.5;
constexpr double kInUseDuration = 3.5;
// Volumes of one disk mounted within this many seconds are announced once.
constexpr double kSameDiskWindow = 4;
constexpr double kDebugDriveDelay = 1.5;
// The disk tools of the desktops, by desktop entry, with the names they
// show in Polish.
const QString kGnomeDisks = QStringLiteral("org.gnome.DiskUtility");
const QString kKdePartitionManager = QStringLiteral("org.kde.partitionmanager");

// As a file manager sorts names: by the locale, ignoring case, numbers by value.
QCollator& volumeCollator() {
    // One collator serves every search: `drop` finds a drive by the same ordering `store` placed
    // it with, so the two must not differ.
    static QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

}  // namespace

DriveMonitor& DriveMonitor::shared() {
    return ServiceRegistry::get<DriveMonitor>();
}

bool DriveMonitor::drivesActivityEnabled() {
    return Settings::driveActivities.value();
}

void DriveMonitor::start() {
    // A second run would connect the signals again and handle each mount twice.
    if (m_started) return;
    m_started = true;
    auto& volumes = Platform::get<MountedVolumes>();
    connect(&volumes, &MountedVolumes::listed, this, [this](const QList<VolumeFacts>& present) {
        // Published once for all of them.
        bool changed = false;
        // Volumes listed here are stored without an activity. `|=` calls `store` for each of them,
        // where `||` would stop storing after the first change.
        for (const VolumeFacts& volume : present)
            if (const auto described = DriveDescription::describe(volume))
                changed |= store(described->drive);
        if (changed) publishDrives();
    });
    connect(&volumes, &MountedVolumes::mounted, this,
            [this](const VolumeFacts& volume) { mount(volume, false); });
    connect(&volumes, &MountedVolumes::unmounted, this, &DriveMonitor::unmount);
    // Comes after the connections so that a signal sent from within this call is not missed.
    volumes.start();

    const auto debugDrive = Settings::debugDrive.stored();
    if (!debugDrive) return;
    // The debug volume is mounted with `force`, which skips both the setting and the same-disk
    // window. A path that yields no facts does nothing.
    Platform::get<Clock>().after(kDebugDriveDelay, this, [this, path = *debugDrive] {
        Platform::get<MountedVolumes>().describe(path, this,
                                                 [this](std::optional<VolumeFacts> volume) {
                                                     if (volume) mount(*volume, true);
                                                 });
    });
}

std::optional<DriveDescription::Described> DriveMonitor::keep(const VolumeFacts& volume) {
    auto described = DriveDescription::describe(volume);
    if (!described) return std::nullopt;
    if (store(described->drive)) publishDrives();
    return described;
}

// Binary search over `m_drives`, which must already be sorted by name and then path. For a stored
// drive it gives that drive's index, for a new one the index to insert at. Names differing only in
// case compare equal, so "USB" and "usb" are ordered by path.
qsizetype DriveMonitor::placeOf(const QString& volume, const QString& path) const {
    // Equal names keep the order of their paths.
    const auto at = std::lower_bound(
        m_drives.cbegin(), m_drives.cend(), path, [&](const DriveInfo& drive, const QString&) {
            const int order = volumeCollator().compare(drive.volume, volume);
            return order < 0 || (order == 0 && drive.path < path);
        });
    return at - m_drives.cbegin();
}

// Returns whether anything changed, comparing the full record, so new free space alone counts. The
// old entry is dropped before the new one is written because `drop` looks up the old name in
// `m_known`; with the new name there, a renamed volume would be searched for in the wrong place.
bool DriveMonitor::store(const DriveInfo& drive) {
    const auto known = m_known.constFind(drive.path);
    if (known != m_known.constEnd() && *known == drive) return false;
    drop(drive.path);
    m_known.insert(drive.path, drive);
    m_drives.insert(placeOf(drive.volume, drive.path), drive);
    return true;
}

void DriveMonitor::drop(const QString& path) {
    const auto known = m_known.constFind(path);
    if (known == m_known.constEnd()) return;
    const qsizetype at = placeOf(known->volume, path);
    // The search gives a position even when nothing matches, possibly the end, so both the bound
    // and the path are checked before removing.
    if (at < m_drives.size() && m_drives.at(at).path == path) m_drives.removeAt(at);
    m_known.erase(known);
}

void DriveMonitor::mount(const VolumeFacts& volume, bool force) {
    // Stored before the setting is looked at, so a silent mount still reaches the list.
    const auto described = keep(volume);
    if (!described) return;
    if (!drivesActivityEnabled() && !force) return;
    const double now = Platform::get<Clock>().uptime();
    // Only the last announced disk is remembered, and a suppressed volume does not extend the
    // window. With one disk's volumes at 10, 12 and 15 seconds, the second is silent and the third
    // is announced, being 5 seconds after the first.
    if (m_lastShown && m_lastShown->disk == described->diskKey &&
        now - m_lastShown->at < kSameDiskWindow && !force)
        return;
    m_lastShown = Shown{described->diskKey, now};
    showDriveActivity(described->drive, kMountDuration);
}

void DriveMonitor::unmount(const QString& path) {
    const auto it = m_known.find(path);
    if (it == m_known.end()) return;
    // Copied before `drop` erases the entry: the volume is gone, so this record is the only source
    // for the activity. Paths that were never stored, such as disk images, have already returned
    // above.
    DriveInfo gone = *it;
    drop(path);
    publishDrives();
    if (!drivesActivityEnabled()) return;
    gone.ejected = true;
    // The announced copy no longer claims free space on a volume that is not mounted.
    gone.free.reset();
    showDriveActivity(gone, kGoneDuration);
}

void DriveMonitor::refresh() {
    auto& volumes = Platform::get<MountedVolumes>();
    // Published once all of them are described again.
    struct Pass {
        qsizetype left;
        bool changed = false;
    };
    // A copy of the keys, because `store` may alter `m_known` while the answers come in.
    const QStringList paths = m_known.keys();
    auto pass = std::make_shared<Pass>(Pass{paths.size()});
    for (const QString& path : paths) {
        volumes.describe(path, this, [this, path, pass](std::optional<VolumeFacts> volume) {
            // A drive that went away meanwhile stays gone.
            if (volume && m_known.contains(path))
                if (const auto described = DriveDescription::describe(*volume))
                    pass->changed |= store(described->drive);
            // Each answer counts down, even an empty one, and the last publishes if any record
            // changed. This relies on `describe` answering exactly once per path. With no drives
            // the loop does not run and nothing is published.
            if (--pass->left == 0 && pass->changed) publishDrives();
        });
    }
}

// The list is kept sorted by `store` and `drop`; this tells of it.
void DriveMonitor::publishDrives() {
    // The tab's presence is set before the signal, so listeners already find it up to date.
    TabSources::setPresent(NotchTab::Tab::Drives, !m_drives.isEmpty());
    emit drivesChanged();
}

void DriveMonitor::showDriveActivity(const DriveInfo& drive, double seconds) {
    Activity activity(QStringLiteral("externaldrive.fill"), drive.title, drive.nominal,
                      Accent::accentColor());
    // The whole record travels with the activity, beside the title and nominal size passed as its
    // texts.
    activity.drive = drive;
    ActivityCenter::shared().show(activity, seconds);
}

void DriveMonitor::showDriveInUse() {
    ActivityCenter::shared().show(
        Activity(QStringLiteral("exclamationmark.triangle.fill"),
                 QStringLiteral("Dysk jest w użyciu"), QString(), SystemColors::orange()),
        kInUseDuration);
}

void DriveMonitor::eject(const DriveInfo& drive) {
    // The answer comes later through the callback, and only a failure is shown here. The list is
    // left alone: the `unmounted` signal removes the drive and announces it.
    Platform::get<MountedVolumes>().unmountAndEject(drive.path, this, [this](bool ejected) {
        if (!ejected) showDriveInUse();
    });
}

// Empty on success, otherwise the reason as text, which `DriveCardModel::reveal` shows as a
// notice.
std::optional<QString> DriveMonitor::reveal(const DriveInfo& drive) {
    return Platform::get<Workspace>().openFolder(drive.path);
}

std::optional<InstalledApplication> DriveMonitor::diskUtility() {
    return Platform::get<ApplicationDirectory>().firstInstalled(
        {kGnomeDisks, kKdePartitionManager});
}

QString DriveMonitor::diskUtilityHelp() {
    const auto tool = diskUtility();
    if (!tool)
        return QString::fromUtf8(
            "Brak programu do dysków: zainstaluj gnome-disk-utility albo partitionmanager");
    // Any tool other than GNOME's is named as KDE's, so a third entry in `diskUtility` needs its
    // own text here.
    return tool->id == kGnomeDisks ? QString::fromUtf8("Otwórz Dyski GNOME")
                                   : QString::fromUtf8("Otwórz Menedżer partycji KDE");
}

bool DriveMonitor::openDiskUtility() {
    const auto tool = diskUtility();
    // False when no tool is installed as well as when the launch fails; the `&&` keeps `tool->id`
    // from being read on an empty result.
    return tool && Platform::get<Workspace>().launchApplication(tool->id);
}

#include "drives/DriveMonitor.h"

#include <QCollator>
#include <QUrl>
#include <algorithm>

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

}  // namespace

DriveMonitor& DriveMonitor::shared() {
    return ServiceRegistry::get<DriveMonitor>();
}

bool DriveMonitor::drivesActivityEnabled() {
    return Settings::driveActivities.value();
}

void DriveMonitor::start() {
    if (m_started) return;
    m_started = true;
    auto& volumes = Platform::get<MountedVolumes>();
    connect(&volumes, &MountedVolumes::listed, this, [this](const QList<VolumeFacts>& present) {
        for (const VolumeFacts& volume : present) keep(volume);
    });
    connect(&volumes, &MountedVolumes::mounted, this,
            [this](const VolumeFacts& volume) { mount(volume, false); });
    connect(&volumes, &MountedVolumes::unmounted, this, &DriveMonitor::unmount);
    volumes.start();

    const auto debugDrive = Settings::debugDrive.stored();
    if (!debugDrive) return;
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
    m_known.insert(volume.path, described->drive);
    publishDrives();
    return described;
}

void DriveMonitor::mount(const VolumeFacts& volume, bool force) {
    const auto described = keep(volume);
    if (!described) return;
    if (!drivesActivityEnabled() && !force) return;
    const double now = Platform::get<Clock>().uptime();
    if (m_lastShown && m_lastShown->disk == described->diskKey &&
        now - m_lastShown->at < kSameDiskWindow && !force)
        return;
    m_lastShown = Shown{described->diskKey, now};
    showDriveActivity(described->drive, kMountDuration);
}

void DriveMonitor::unmount(const QString& path) {
    const auto it = m_known.find(path);
    if (it == m_known.end()) return;
    DriveInfo gone = *it;
    m_known.erase(it);
    publishDrives();
    if (!drivesActivityEnabled()) return;
    gone.ejected = true;
    gone.free.reset();
    showDriveActivity(gone, kGoneDuration);
}

void DriveMonitor::refresh() {
    auto& volumes = Platform::get<MountedVolumes>();
    for (const QString& path : m_known.keys()) {
        volumes.describe(path, this, [this, path](std::optional<VolumeFacts> volume) {
            // A drive that went away meanwhile stays gone.
            if (!volume || !m_known.contains(path)) return;
            keep(*volume);
        });
    }
}

void DriveMonitor::publishDrives() {
    QList<DriveInfo> sorted = m_known.values();
    // As a file manager sorts names: by the locale, ignoring case, numbers by value.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const DriveInfo& a, const DriveInfo& b) {
        return collator.compare(a.volume, b.volume) < 0;
    });
    if (sorted == m_drives) return;
    m_drives = sorted;
    TabSources::setPresent(NotchTab::Tab::Drives, !m_drives.isEmpty());
    emit drivesChanged();
}

void DriveMonitor::showDriveActivity(const DriveInfo& drive, double seconds) {
    Activity activity(QStringLiteral("externaldrive.fill"), drive.title, drive.nominal,
                      Accent::accentColor());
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
    Platform::get<MountedVolumes>().unmountAndEject(drive.path, this, [this](bool ejected) {
        if (!ejected) showDriveInUse();
    });
}

void DriveMonitor::reveal(const DriveInfo& drive) {
    Platform::get<Workspace>().openUrl(QUrl::fromLocalFile(drive.path));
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
    return tool->id == kGnomeDisks ? QString::fromUtf8("Otwórz Dyski GNOME")
                                   : QString::fromUtf8("Otwórz Menedżer partycji KDE");
}

bool DriveMonitor::openDiskUtility() {
    const auto tool = diskUtility();
    return tool && Platform::get<Workspace>().launchApplication(tool->id);
}

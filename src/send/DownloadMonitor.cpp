/*
 * Turns the file progress that programs publish in the watched folders into transfer rows. start()
 * subscribes to the folders. A publication enters through published(), which queues it to add(),
 * and the callback it returns later queues the end to finish(). While entries exist a timer runs
 * refresh(), which samples the fractions, drops what is over and announces the rows when they
 * differ. An entry holds its progress alive, so the progress address serves as key in m_entries,
 * m_order and the row ids.
 */
#include "send/DownloadMonitor.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <cmath>

#include "core/PolishNoun.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/MountedVolumes.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

// Start, end and refresh read one clock, so that their differences compare directly with the
// kMinimumRun and kShownAfterEnd seconds.
double now() {
    return Platform::get<Clock>().uptime();
}

// The form in which folders are keys of m_subscribers: "/mnt/a/" and "/mnt/b/../a" both become
// "/mnt/a". Symbolic links are not resolved, and an empty path would become the working folder.
QString standardized(const QString& path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

}  // namespace

DownloadMonitor& DownloadMonitor::shared() {
    return ServiceRegistry::get<DownloadMonitor>();
}

bool DownloadMonitor::isEnabled() const {
    // Only a stored Boolean false switches it off.
    return Settings::downloadIndicator.value();
}

void DownloadMonitor::start() {
    // A second call would connect the signals twice.
    if (m_started) return;
    m_started = true;
    subscribe();
    // A destination saved later is watched at once; volumes as they come and go.
    connect(&SendStore::shared(), &SendStore::destinationsChanged, this,
            &DownloadMonitor::subscribe);
    auto& volumes = Platform::get<MountedVolumes>();
    connect(&volumes, &MountedVolumes::listed, this, &DownloadMonitor::subscribe);
    // One volume at a time: a machine may mount thousands, one after another.
    connect(&volumes, &MountedVolumes::mounted, this, [this](const VolumeFacts& volume) {
        // A volume that does not say whether it is browsable counts as browsable. The root is left
        // out, as in watchedFolders().
        if (volume.isBrowsable.value_or(true) && volume.path != "/")
            subscribeTo(standardized(volume.path));
    });
    connect(&volumes, &MountedVolumes::unmounted, this, [this](const QString& path) {
        const QString folder = standardized(path);
        const auto it = m_subscribers.find(folder);
        if (it == m_subscribers.end()) return;
        // A mount point may also be one of the own folders, such as a destination at the top of a
        // disk; its subscription outlives the unmount.
        for (const QString& own : ownFolders())
            if (!own.isEmpty() && standardized(own) == folder) return;
        Platform::get<FileProgressCenter>().unsubscribe(it.value());
        m_subscribers.erase(it);
    });
    // Started after the connections, so that a signal it emits finds its handlers.
    volumes.start();
}

QStringList DownloadMonitor::ownFolders() const {
    const Paths& paths = Platform::get<Paths>();
    QStringList wanted = paths.userFolders();
    wanted.append(paths.applicationsDir());
    for (const SendDestination& destination : SendStore::shared().destinations())
        wanted.append(destination.path);
    return wanted;
}

QStringList DownloadMonitor::watchedFolders() const {
    QStringList wanted = ownFolders();
    for (const QString& volume : Platform::get<MountedVolumes>().mountPaths())
        if (volume != "/") wanted.append(volume);
    QStringList folders;
    QSet<QString> taken;  // a machine may have thousands of volumes
    // The first mention of a folder fixes its place, so the own folders come before the volumes.
    for (const QString& folder : std::as_const(wanted)) {
        if (folder.isEmpty()) continue;  // unknown, not the working folder
        const QString path = standardized(folder);
        if (taken.contains(path)) continue;
        taken.insert(path);
        folders.append(path);
    }
    return folders;
}

// Subscriptions follow the wanted folders by difference: those still wanted
// are left alone.
void DownloadMonitor::subscribe() {
    auto& center = Platform::get<FileProgressCenter>();
    const QStringList folders = watchedFolders();
    const QSet<QString> wanted(folders.begin(), folders.end());
    for (auto it = m_subscribers.begin(); it != m_subscribers.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        center.unsubscribe(it.value());
        // erase() gives the next iterator, so the loop steps on by itself only where a folder is
        // kept.
        it = m_subscribers.erase(it);
    }
    for (const QString& folder : folders) subscribeTo(folder);
}

void DownloadMonitor::subscribeTo(const QString& folder) {
    // A second subscription would overwrite the first token, and the first could then no longer be
    // ended.
    if (m_subscribers.contains(folder)) return;
    m_subscribers.insert(folder, Platform::get<FileProgressCenter>().subscribe(
                                     folder, [this](std::shared_ptr<FileProgress> progress) {
                                         return published(std::move(progress));
                                     }));
}

// May run on any thread: only hands the progress to the main thread.
FileProgressCenter::Unpublished DownloadMonitor::published(std::shared_ptr<FileProgress> progress) {
    // The monitor may be gone by the time a queued call or the returned callback runs.
    QPointer<DownloadMonitor> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, progress] {
            if (self) self->add(progress);
        },
        Qt::QueuedConnection);
    // Used as a key and not dereferenced, so the callback need not keep the progress alive.
    const Identity identity = progress.get();
    return [self, identity] {
        if (self)
            QMetaObject::invokeMethod(
                self.data(),
                [self, identity] {
                    if (self) self->finish(identity);
                },
                Qt::QueuedConnection);
    };
}

void DownloadMonitor::add(const std::shared_ptr<FileProgress>& progress) {
    // The switch is read when a progress arrives: one already followed runs on after it is turned
    // off. A progress reported by two watched folders gets one entry.
    if (!isEnabled() || m_entries.contains(progress.get())) return;
    m_entries.insert(progress.get(), Entry{progress, now(), std::nullopt, 0});
    m_order.append(progress.get());
    startTimer();
}

void DownloadMonitor::finish(Identity identity) {
    const auto it = m_entries.find(identity);
    // Nothing was added while switched off, or the entry has already been dropped.
    if (it == m_entries.end()) return;
    it->finishedAt = now();
    // A cancelled operation does not jump to full; the refresh below drops it.
    if (!it->progress->isCancelled()) it->lastFraction = 1;
    refresh();
}

void DownloadMonitor::startTimer() {
    if (m_timer) return;
    m_timer = Platform::get<Clock>().every(kRefreshInterval, 0.0, this, [this] { refresh(); });
    refresh();
}

void DownloadMonitor::refresh() {
    const double at = now();
    QList<SendStore::TransferRow> rows;
    for (Identity identity : std::as_const(m_order)) {
        // The loop walks m_order, so an erase from m_entries does not disturb it; the order is
        // purged afterwards.
        const auto it = m_entries.find(identity);
        if (it == m_entries.end()) continue;
        Entry& entry = *it;
        if (!entry.finishedAt) {
            const double fraction = entry.progress->fractionCompleted();
            // NaN or infinity keeps the last fraction, and the row stays indeterminate until a
            // finite one has come.
            if (std::isfinite(fraction)) {
                entry.lastFraction = std::clamp(fraction, 0.0, 1.0);
                entry.fractionKnown = true;
            }
            // Run from 10.0 to 10.5 s, an operation stays below 0.7 s and is dropped unseen; run
            // from 10.0 to 12.0 s, it has a row from about 10.7 and goes at the first refresh
            // after 13.6.
            if (at - entry.started >= kMinimumRun) rows.append(makeRow(entry));
        } else if (*entry.finishedAt - entry.started < kMinimumRun ||
                   entry.progress->isCancelled() || at - *entry.finishedAt > kShownAfterEnd) {
            m_entries.erase(it);
        } else {
            rows.append(makeRow(entry));
        }
    }
    m_order.removeIf([this](Identity identity) { return !m_entries.contains(identity); });
    if (rows != m_rows) {
        m_rows = rows;
        emit rowsChanged();
    }
    if (m_entries.isEmpty() && m_timer) {
        m_timer->stop();
        // This may be running inside the timer's own callback, so the timer is deleted later and
        // not here.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

SendStore::TransferRow DownloadMonitor::makeRow(const Entry& entry) {
    const FileProgress& progress = *entry.progress;
    const std::optional<QUrl> url = progress.fileUrl();
    QString name;
    if (const auto shown = progress.displayName())
        name = *shown;
    else if (url)
        name = QFileInfo(url->path()).fileName();
    else
        name = QString::fromUtf8("…");
    // Nine characters are cut: "film.mkv.download" shows as "film.mkv".
    if (name.endsWith(".download")) name.chop(9);
    const bool download = progress.kind() == FileProgress::Kind::downloading ||
                          progress.kind() == FileProgress::Kind::receiving;
    const qint64 count = progress.fileTotalCount().value_or(1);
    SendStore::TransferRow row;
    row.id = "dl-" + QString::number(quintptr(&progress));
    // An operation of several files that is no download shows their number in place of a name; an
    // unknown total counts as one file.
    row.file = count >= 2 && !download ? polish::files.counted(count) : name;
    row.destination = url ? QFileInfo(url->path()).dir().dirName() : QString();
    row.move = false;
    row.fraction = entry.lastFraction;
    row.download = download;
    row.indeterminate = !entry.fractionKnown && !entry.finishedAt;
    return row;
}

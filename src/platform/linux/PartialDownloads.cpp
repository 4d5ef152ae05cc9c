/*
 * Turns changes in watched folders into download progress for subscribers. A folder event, a write
 * to a leftover file or the poll timer leads to scanAll, which lists the folders on the serial
 * queue; the result comes back to apply, which compares it with what each subscription knew and
 * publishes, updates or ends downloads. After each comparison updateWatching decides which files
 * to watch and whether to poll. The subscriptions are touched only outside the queued listing
 * work, which gets a copy of the folder names.
 */
#include "platform/linux/PartialDownloads.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <utility>

#include "platform/Clock.h"
#include "platform/Platform.h"

std::unique_ptr<FileProgressCenter> FileProgressCenter::createDefault() {
    return std::make_unique<PartialDownloads>();
}

namespace {

const QStringList kPartialSuffixes{".part", ".crdownload"};

// "a.zip.part" becomes "a.zip"; a path with neither suffix comes back unchanged.
QString finalPath(const QString& partialPath) {
    for (const QString& suffix : kPartialSuffixes)
        if (partialPath.endsWith(suffix)) return partialPath.chopped(suffix.size());
    return partialPath;
}

}  // namespace

class PartialDownloads::Download : public FileProgress {
public:
    explicit Download(QString partialPath) : m_final(finalPath(partialPath)) {}

    Kind kind() const override { return Kind::downloading; }
    std::optional<QUrl> fileUrl() const override { return QUrl::fromLocalFile(m_final); }
    std::optional<QString> displayName() const override { return std::nullopt; }
    std::optional<qint64> fileTotalCount() const override { return std::nullopt; }
    // A finished download reads 1.0 even if its fraction was unknown; a cancelled one keeps the
    // last fraction set.
    double fractionCompleted() const override { return m_done ? 1.0 : m_fraction; }
    bool isCancelled() const override { return m_cancelled; }

    void setFraction(double fraction) { m_fraction = fraction; }
    void finish(bool cancelled) {
        m_done = !cancelled;
        m_cancelled = cancelled;
    }

private:
    QString m_final;
    double m_fraction = std::nan("");
    bool m_done = false;
    bool m_cancelled = false;
};

bool PartialDownloads::isPartialFile(const QString& fileName) {
    // The name must be longer than the suffix: a file called just ".part" would have an empty
    // final name.
    for (const QString& suffix : kPartialSuffixes)
        if (fileName.size() > suffix.size() && fileName.endsWith(suffix)) return true;
    return false;
}

double PartialDownloads::storedFraction(const QString& path) {
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_NONBLOCK keeps the open
    // from waiting on a pipe that has no writer.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nan("");
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // The stored runs of the file, one by one; a file system that knows no
    // holes answers with one run for the whole file.
    off_t stored = 0;
    // Each round jumps to the next data and then to the hole behind it. With 100 blocks and data
    // in 0 to 30 and 60 to 80, stored grows to 30 and then 50, the search from 80 finds no data,
    // and the result is 0.5.
    for (off_t at = 0; at < size;) {
        const off_t data = ::lseek(fd, at, SEEK_DATA);
        if (data < 0) break;  // only a hole is left
        const off_t hole = ::lseek(fd, data, SEEK_HOLE);
        // Without an answer about holes the file counts as fully stored, which makes the fraction
        // unknown below.
        if (hole < 0) {
            stored = size;
            break;
        }
        stored += hole - data;
        at = hole;
    }
    ::close(fd);
    // Covers an empty file and a failed size query as well; it also keeps the division away from
    // zero.
    if (size <= 0 || stored >= size) return std::nan("");
    return double(stored) / double(size);
}

// NaN never equals itself, so two unknown fractions need their own test; otherwise an untouched
// leftover without holes would look changed at every scan.
bool PartialDownloads::Partial::sameAs(const Partial& other) const {
    const bool bothUnknown = std::isnan(fraction) && std::isnan(other.fraction);
    return size == other.size && (bothUnknown || fraction == other.fraction);
}

PartialDownloads::PartialDownloads() {
    connect(&m_watcher, &FolderWatch::changed, this, &PartialDownloads::scanAll);
    connect(&m_watcher, &FolderWatch::fileModified, this, &PartialDownloads::scanAll);
}

// Nothing is published before this returns: the first listing is only queued, and apply uses it
// merely as the starting point.
FileProgressCenter::Token PartialDownloads::subscribe(const QString& folder, Published published) {
    const Token token = ++m_lastToken;
    Subscription& subscription = m_subscriptions[token];
    subscription.folder = folder;
    subscription.published = std::move(published);
    m_newSubscriptions = true;
    resubscribeSoon();
    return token;
}

// Downloads still followed end as cancelled, so that each one published is also unpublished. An
// unknown token is ignored.
void PartialDownloads::unsubscribe(Token token) {
    const auto it = m_subscriptions.find(token);
    if (it == m_subscriptions.end()) return;
    for (Followed& followed : it->followed) end(followed, true);
    m_subscriptions.erase(it);
    resubscribeSoon();
}

// Thousands of volumes mounted together subscribe one by one: their folders
// are watched, and new ones listed, once for all of them.
void PartialDownloads::resubscribeSoon() {
    if (m_resubscribeQueued) return;
    m_resubscribeQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_resubscribeQueued = false;
            watchFolders();  // a folder that does not exist yet is watched from when it appears
            // A new subscription needs its first listing, and that scan updates the watching when
            // it ends. After a mere removal only the watched files and the timer need adjusting.
            if (std::exchange(m_newSubscriptions, false))
                scanAll();
            else
                updateWatching();
        },
        Qt::QueuedConnection);
}

// Several subscriptions may name the same folder; it is handed to the watcher once.
void PartialDownloads::watchFolders() {
    QStringList folders;
    QSet<QString> taken;
    for (const Subscription& subscription : std::as_const(m_subscriptions)) {
        if (taken.contains(subscription.folder)) continue;
        taken.insert(subscription.folder);
        folders.append(subscription.folder);
    }
    m_watcher.setFolders(folders);
}

// Runs on the queue, so it is static and touches no member. Hidden files are included because a
// download's name may start with a dot.
PartialDownloads::Listing PartialDownloads::list(const QString& folder) {
    Listing listing;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        listing.files.insert(file.filePath());
        if (isPartialFile(file.fileName()))
            listing.partials.insert(file.filePath(),
                                    Partial{file.size(), storedFraction(file.filePath())});
    }
    return listing;
}

void PartialDownloads::flush() {
    QCoreApplication::processEvents();
    // A loop, because the end of one scan starts another when a change came in meanwhile.
    while (m_scanning) {
        m_queue.drain();
        QCoreApplication::sendPostedEvents(this);
    }
}

void PartialDownloads::scanAll() {
    // Only one scan runs at a time. However many changes arrive during it, they lead to a single
    // further scan, which sees them all.
    if (m_scanning) {
        m_scanAgain = true;
        return;
    }
    m_scanning = true;
    QHash<Token, QString> folders;
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end(); ++it)
        folders.insert(it.key(), it->folder);
    m_queue.run<QHash<Token, Listing>>(
        this,
        [folders] {
            QHash<Token, Listing> listings;
            for (auto it = folders.begin(); it != folders.end(); ++it)
                listings.insert(it.key(), list(it.value()));
            return listings;
        },
        [this](QHash<Token, Listing> listings) {
            m_scanning = false;
            for (auto it = listings.begin(); it != listings.end(); ++it) {
                // The subscription may have been removed while its folder was being listed. One
                // added meanwhile is missing from these listings and waits for the next scan.
                const auto subscription = m_subscriptions.find(it.key());
                if (subscription != m_subscriptions.end()) apply(*subscription, it.value());
            }
            updateWatching();
            if (std::exchange(m_scanAgain, false)) scanAll();
        });
}

void PartialDownloads::apply(Subscription& subscription, const Listing& listing) {
    const auto& present = listing.partials;
    if (!subscription.listed) {
        // Partial files already there may be left over from a crash: they
        // count only once they change.
        subscription.listed = true;
        // Only remembered here, to be compared with later listings; nothing is published from the
        // first one.
        subscription.atFirstSight = present;
        return;
    }
    for (auto it = subscription.followed.begin(); it != subscription.followed.end();) {
        if (const auto now = present.constFind(it.key()); now != present.constEnd()) {
            it->progress->setFraction(now->fraction);
            ++it;
            continue;
        }
        // Renamed to its final name when done; gone without one when cancelled.
        end(*it, !listing.files.contains(finalPath(it.key())));
        it = subscription.followed.erase(it);
    }
    // Forgets leftovers that are gone, so that a later file of the same name counts as new.
    subscription.atFirstSight.removeIf(
        [&](const auto& entry) { return !present.contains(entry.key()); });
    for (auto it = present.begin(); it != present.end(); ++it) {
        const QString& path = it.key();
        if (subscription.followed.contains(path)) continue;
        const auto seen = subscription.atFirstSight.constFind(path);
        // A leftover of 500 bytes is skipped while it stays at 500 and published once it has 700.
        // A file that appeared after the first listing has no entry here and is published at once.
        if (seen != subscription.atFirstSight.constEnd() && seen->sameAs(it.value())) continue;
        subscription.atFirstSight.remove(path);
        auto progress = std::make_shared<Download>(path);
        // Set before publishing, so that the subscriber finds the current fraction from the start.
        progress->setFraction(it->fraction);
        Unpublished unpublished = subscription.published(progress);
        subscription.followed.insert(path, Followed{std::move(progress), std::move(unpublished)});
    }
}

void PartialDownloads::end(Followed& followed, bool cancelled) {
    // The final state is set first, so that the unpublished callback can already tell done from
    // cancelled.
    followed.progress->finish(cancelled);
    if (followed.unpublished) followed.unpublished();
}

// Writes into a file do not change its folder. A download in progress is
// looked at once a second; a partial file left over is only watched for its
// next write, so an idle folder costs nothing.
void PartialDownloads::updateWatching() {
    QSet<QString> leftovers;
    bool following = false;
    for (const Subscription& subscription : std::as_const(m_subscriptions)) {
        following = following || !subscription.followed.isEmpty();
        for (auto it = subscription.atFirstSight.begin(); it != subscription.atFirstSight.end();
             ++it)
            leftovers.insert(it.key());
    }
    // Replaces the whole set at each call, so files that are now followed or gone drop out of the
    // watch.
    m_watcher.setFiles(QStringList(leftovers.begin(), leftovers.end()));
    // One timer serves all subscriptions: it starts with the first followed download and stops
    // when none is left.
    if (following && !m_poll) {
        m_poll = Platform::get<Clock>().every(kPollInterval, 0.1, this, [this] { scanAll(); });
    } else if (!following && m_poll) {
        m_poll->stop();
        m_poll->deleteLater();
        m_poll = nullptr;
    }
}

#include "platform/linux/PartialDownloads.h"

#include <QCoreApplication>
#include <QDir>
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
    double fractionCompleted() const override { return m_done ? 1.0 : std::nan(""); }
    bool isCancelled() const override { return m_cancelled; }

    void finish(bool cancelled) {
        m_done = !cancelled;
        m_cancelled = cancelled;
    }

private:
    QString m_final;
    bool m_done = false;
    bool m_cancelled = false;
};

bool PartialDownloads::isPartialFile(const QString& fileName) {
    for (const QString& suffix : kPartialSuffixes)
        if (fileName.size() > suffix.size() && fileName.endsWith(suffix)) return true;
    return false;
}

PartialDownloads::PartialDownloads() {
    connect(&m_watcher, &FolderWatch::changed, this, &PartialDownloads::scanAll);
}

FileProgressCenter::Token PartialDownloads::subscribe(const QString& folder, Published published) {
    const Token token = ++m_lastToken;
    Subscription& subscription = m_subscriptions[token];
    subscription.folder = folder;
    subscription.published = std::move(published);
    watchFolders();  // a folder that does not exist yet is watched from when it appears
    scanAll();
    return token;
}

void PartialDownloads::unsubscribe(Token token) {
    const auto it = m_subscriptions.find(token);
    if (it == m_subscriptions.end()) return;
    for (Followed& followed : it->followed) end(followed, true);
    m_subscriptions.erase(it);
    watchFolders();
    updatePolling();
}

void PartialDownloads::watchFolders() {
    QStringList folders;
    for (const Subscription& subscription : std::as_const(m_subscriptions))
        if (!folders.contains(subscription.folder)) folders.append(subscription.folder);
    m_watcher.setFolders(folders);
}

PartialDownloads::Listing PartialDownloads::list(const QString& folder) {
    Listing listing;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        listing.files.insert(file.filePath());
        if (isPartialFile(file.fileName()))
            listing.partialSizes.insert(file.filePath(), file.size());
    }
    return listing;
}

void PartialDownloads::flush() {
    QCoreApplication::processEvents();
    while (m_scanning) {
        m_queue.drain();
        QCoreApplication::sendPostedEvents(this);
    }
}

void PartialDownloads::scanAll() {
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
                const auto subscription = m_subscriptions.find(it.key());
                if (subscription != m_subscriptions.end()) apply(*subscription, it.value());
            }
            updatePolling();
            if (std::exchange(m_scanAgain, false)) scanAll();
        });
}

void PartialDownloads::apply(Subscription& subscription, const Listing& listing) {
    const auto& present = listing.partialSizes;
    if (!subscription.listed) {
        // Partial files already there may be left over from a crash: they
        // count only once they grow.
        subscription.listed = true;
        subscription.sizeAtFirstSight = present;
        return;
    }
    for (auto it = subscription.followed.begin(); it != subscription.followed.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        // Renamed to its final name when done; gone without one when cancelled.
        end(*it, !listing.files.contains(finalPath(it.key())));
        it = subscription.followed.erase(it);
    }
    subscription.sizeAtFirstSight.removeIf(
        [&](const auto& entry) { return !present.contains(entry.key()); });
    for (auto it = present.begin(); it != present.end(); ++it) {
        const QString& path = it.key();
        if (subscription.followed.contains(path)) continue;
        const auto seen = subscription.sizeAtFirstSight.constFind(path);
        if (seen != subscription.sizeAtFirstSight.constEnd() && *seen == it.value()) continue;
        subscription.sizeAtFirstSight.remove(path);
        auto progress = std::make_shared<Download>(path);
        Unpublished unpublished = subscription.published(progress);
        subscription.followed.insert(path, Followed{std::move(progress), std::move(unpublished)});
    }
}

void PartialDownloads::end(Followed& followed, bool cancelled) {
    followed.progress->finish(cancelled);
    if (followed.unpublished) followed.unpublished();
}

// Writes into a file do not change its folder: growth is seen by polling,
// only while there are partial files to look at.
void PartialDownloads::updatePolling() {
    const bool wanted =
        std::any_of(m_subscriptions.begin(), m_subscriptions.end(), [](const Subscription& s) {
            return !s.followed.isEmpty() || !s.sizeAtFirstSight.isEmpty();
        });
    if (wanted && !m_poll) {
        m_poll = Platform::get<Clock>().every(kPollInterval, 0.1, this, [this] { scanAll(); });
    } else if (!wanted && m_poll) {
        m_poll->stop();
        m_poll->deleteLater();
        m_poll = nullptr;
    }
}

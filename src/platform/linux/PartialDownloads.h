#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include "platform/FileProgress.h"
#include "platform/FolderWatch.h"
#include "platform/SerialQueue.h"

class PlatformTimer;

// Linux programs publish no file progress. Browsers do write a download into
// a partial file next to its final name ("name.part", "name.crdownload")
// that grows until it is renamed: each such file that changes while it is
// watched counts as one download in progress. A file that only grows carries
// no total, so its fraction stays unknown until the download ends. A
// downloader that knows the total (torrent clients do) makes the file that
// long at once and fills it in: a file with holes has its final length, and
// the bytes stored in it are what has arrived.
class PartialDownloads : public QObject, public FileProgressCenter {
    Q_OBJECT
public:
    static constexpr double kPollInterval = 1.0;

    PartialDownloads();

    bool isAvailable() const override { return true; }
    Token subscribe(const QString& folder, Published published) override;
    void unsubscribe(Token token) override;

    // A partial file of a download: its final name follows from its own.
    static bool isPartialFile(const QString& fileName);
    // How much of a partial file has arrived: NaN while it has no holes, so
    // that its length may still grow.
    static double storedFraction(const QString& path);

    // Takes in the folder changes seen so far and waits until they are
    // compared (tests).
    void flush();

private:
    class Download;
    struct Followed {
        std::shared_ptr<Download> progress;
        Unpublished unpublished;
    };
    // What a look at a partial file found.
    struct Partial {
        qint64 size = 0;
        double fraction = 0;  // NaN when unknown
        // A file that did not change between two looks.
        bool sameAs(const Partial& other) const;
    };
    struct Subscription {
        QString folder;
        Published published;
        bool listed = false;                   // the first listing has come in
        QHash<QString, Partial> atFirstSight;  // partial files not (yet) followed
        QHash<QString, Followed> followed;     // by file path
    };
    struct Listing {
        QHash<QString, Partial> partials;  // by path
        QSet<QString> files;               // every file's path
    };

    // Lists the folders off the main thread (a destination may be a slow
    // network share), then compares.
    void scanAll();
    void resubscribeSoon();
    void watchFolders();
    void apply(Subscription& subscription, const Listing& listing);
    static Listing list(const QString& folder);
    void end(Followed& followed, bool cancelled);
    void updateWatching();

    FolderWatch m_watcher;
    QHash<Token, Subscription> m_subscriptions;
    Token m_lastToken = 0;
    PlatformTimer* m_poll = nullptr;
    bool m_scanning = false;
    bool m_scanAgain = false;
    bool m_resubscribeQueued = false;
    bool m_newSubscriptions = false;  // not listed yet
    SerialQueue m_queue{"brimlet.downloads"};
};

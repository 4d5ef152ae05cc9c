#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

#include "platform/FolderWatch.h"
#include "platform/SerialQueue.h"

class ScreenshotMark;

// Notices every new screenshot in the screenshot folders, copies it to the
// clipboard and announces it for 8 s as a live activity with the picture.
// Screenshots that come close together share one card, which counts them and
// shows the newest; the newest is on the clipboard.
// Only files created after the watcher are ever announced, each once, and
// only those the screenshot tool takes for its own (or any, while our own
// capture runs). File names are kept as the bytes the file system gives,
// so that a name that is not valid UTF-8 still reaches its file.
class ScreenshotWatcher : public QObject {
    Q_OBJECT
public:
    static ScreenshotWatcher& shared();

    void start();
    bool isEnabled() const;
    void applySystemThumbnail();
    // Screenshots taken from now until `until` are announced even while
    // switched off.
    void setForceUntil(const QDateTime& until);
    void openInPreview(const QUrl& file);

private:
    friend class ServiceRegistry;
    struct Decoded {
        QByteArray bytes;
        QImage image;
    };
    struct Entry {
        QByteArray path;
        // The file whatever path reaches it (a folder may be a link to
        // another watched one): device, inode and birth.
        size_t file = 0;
        QDateTime created;
        QString suffix;
        bool screenshot = false;
    };

    ScreenshotWatcher();
    void watchFolder();
    void watch(const QStringList& folders);
    // Reads the whole folders: when any of their entries may be new.
    void scanFolder();
    // Reads the entries that changed in a watched folder, or all of it when
    // none are named.
    void scanEntries(const QString& folder, const QList<QByteArray>& names);
    // What a scan reads, on the queue: the regular files made after `since`
    // and after `fresh`, or still to be tried again, that are pictures.
    struct Scan {
        QDateTime since;
        QDateTime fresh;
        QSet<QByteArray> retry;
    };
    static QList<Entry> listFolders(const QStringList& folders, const Scan& scan);
    static QList<Entry> listEntries(const QByteArray& folder, const QList<QByteArray>& names,
                                    const Scan& scan);
    static std::optional<Entry> readEntry(const QByteArray& path, const Scan& scan,
                                          const ScreenshotMark& mark);
    Scan scan() const;
    void consider(const QList<Entry>& entries);
    void finished(const QString& path);
    void waitUntilStable(const QByteArray& path, qint64 previousSize, int attempt);
    void post(const QByteArray& path);
    // Reads and decodes a picture, then copies and shows it.
    void decode(const QByteArray& path, bool joinsBurst);
    void show(const QByteArray& path, const Decoded& decoded, bool joinsBurst);
    // Whether a picture taken now joins the burst of the card shown.
    bool joinsBurst();
    bool burstCardShown() const;
    // A picture of a burst that a newer one overtook before it was decoded:
    // its header is read, nothing is decoded or copied, and the card counts it.
    void countInBurst(const QByteArray& path);
    void showBurstCount();
    bool wasSeen(const Entry& entry) const;
    void copyToPasteboard(const QByteArray& path, const QByteArray& bytes, const QImage& image);
    bool capturing() const;

    QDateTime m_started;
    // Files taken, by a hash of what they are: a burst of thousands of
    // pictures costs a few bytes each.
    QSet<size_t> m_seen;
    // Seen files that did not decode yet: tried again once written or changed.
    QSet<QByteArray> m_unfinished;
    FolderWatch m_folderSource;
    // The tools' settings and the desktop's folder names: a change may move
    // the screenshot folders.
    FolderWatch m_settingsSource;
    QStringList m_watchedFolders;
    std::optional<QDateTime> m_forceUntil;
    // The card of the running burst and when its last picture came (clock uptime).
    QUuid m_burstCard;
    double m_burstLast = -1e9;
    // A picture is being read and decoded, or the next of a stream waits its turn.
    bool m_decoding = false;
    // The newest picture that came meanwhile, decoded next, and whether it
    // joined the burst.
    std::optional<std::pair<QByteArray, bool>> m_newest;
    int m_burstUncounted = 0;  // taken, not yet on the card
    bool m_burstCountQueued = false;
    bool m_folderCheckQueued = false;
    // When the running capture began.
    QDateTime m_forceSince;
    SerialQueue m_queue{"brimlet.screenshots"};
};

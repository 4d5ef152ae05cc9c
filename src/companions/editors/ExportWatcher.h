#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

#include "activities/ExportItem.h"
#include "companions/editors/ExportScan.h"
#include "platform/FolderWatch.h"
#include "platform/SerialQueue.h"

class PlatformTimer;

// Notices video, image and audio files being written into the folders that
// editing applications export to, lists them while they grow, and announces
// each once it stopped growing: with a live activity, the "Glass" sound and
// an entry in the recent list. Videos always count; images only around an
// image editor, audio only around a music workstation.
//
// The folders are scanned every 3 s while some file is followed; a change in
// a folder wakes the scan when it rests, and a file its writer finished is
// scanned for at once.
class ExportWatcher : public QObject {
    Q_OBJECT
public:
    // One finished export: a list entry and the payload of an export activity.
    using Export = ExportItem;
    using Growing = ExportScan::Growing;

    static constexpr double kScanInterval = 3;
    // How long after leaving the front an application's kind of file counts.
    static constexpr double kRecentFront = 180;
    static constexpr int kRecentCount = 6;
    static constexpr int kThumbnailSize = 320;
    static constexpr double kImageActivity = 10;
    static constexpr double kMediaActivity = 12;
    // A second change signal after an image export, for views that show an
    // export for 15 s after it finished.
    static constexpr double kImageRefresh = 15.5;

    static ExportWatcher& shared();
    ~ExportWatcher() override;

    const QList<Export>& recent() const { return m_recent; }
    const QList<Growing>& growing() const { return m_growing; }
    const QStringList& customFolders() const { return m_customFolders; }

    // Begins watching; a second call does nothing.
    void start();
    // One scan of the folders, unless scanning is off or a scan is running.
    void tick();
    // The folders looked at, in order; a missing one is skipped by the scan.
    QStringList watchedFolders() const;
    void publishScan(const QList<Growing>& growing, const QList<ExportScan::Finished>& finished);

    // Asks the user for a folder and adds it to the custom folders.
    void chooseFolder();
    void addFolder(const QString& path);
    void removeFolder(const QString& path);

    void announceImage(const QUrl& url, qint64 size);
    void announceMedia(const QUrl& url, qint64 size, double elapsed);
    void applyLoudness(const QString& id, std::optional<double> lufs, double truePeak);
    // Puts `item` at the front of the recent list in place of its path's entry.
    void remember(const Export& item);

    // Whether an application counts as in front: it is, or it left the
    // front less than 180 s before `now`.
    static bool wasFrontLately(bool frontmost, const std::optional<QDateTime>& lastFront,
                               const QDateTime& now);
    // Seconds rounded half away from zero, as "m:ss" or from an hour on "h:mm:ss".
    static QString formatDuration(double seconds);

    // Scans with `listing` instead of the file system (tests).
    void setListing(ExportScan::Listing listing) { m_listing = std::move(listing); }
    // Waits for the scans and measurements queued so far (tests).
    void drain();

signals:
    void recentChanged();
    void growingChanged();
    void customFoldersChanged();

private:
    friend class ServiceRegistry;
    ExportWatcher();
    void wake();
    // A file that its writer finished: a picture is scanned for at once.
    void fileDone(const QString& path);
    void keepScanning();
    // Stops the scans until a folder changes.
    void rest();
    void watchFolders();
    static QStringList watchList(const QStringList& folders);
    void finishScan(const ExportScan::Result& result);
    void measureLoudness(const Export& item);
    void showActivity(const Export& item, const QString& icon, double duration);

    QList<Export> m_recent;
    QList<Growing> m_growing;
    QStringList m_customFolders;
    PlatformTimer* m_timer = nullptr;
    bool m_foldersPending = false;
    bool m_started = false;
    bool m_scanRunning = false;
    // The files finished by their writers since the last scan began.
    QSet<QString> m_written;
    // Read and written on the scan queue only.
    std::shared_ptr<ExportScan> m_scan = std::make_shared<ExportScan>();
    ExportScan::Listing m_listing = &ExportScan::listFolder;
    FolderWatch m_folderWatch;
    QStringList m_watching;  // what m_folderWatch was last given
    SerialQueue m_queue{"brimlet.exports"};
    // Reading new files' pictures and lengths, and measuring loudness, each
    // apart from the scans so that neither waits for the other.
    SerialQueue m_mediaQueue{"brimlet.exports.media"};
    SerialQueue m_loudnessQueue{"brimlet.exports.loudness"};
};

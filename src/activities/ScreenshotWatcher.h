#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/FolderWatch.h"
#include "platform/SerialQueue.h"

// Notices every new screenshot in the screenshot folders, copies it to the
// clipboard and announces it for 8 s as a live activity with the picture.
// Only files created after the watcher are ever announced, each once.
class ScreenshotWatcher : public QObject {
    Q_OBJECT
public:
    static ScreenshotWatcher& shared();

    void start();
    bool isEnabled() const;
    void applySystemThumbnail();
    // Screenshots taken until `until` are announced even while switched off.
    void setForceUntil(const QDateTime& until) { m_forceUntil = until; }
    void openInPreview(const QUrl& file);

private:
    friend class ServiceRegistry;
    struct Decoded {
        QByteArray bytes;
        QImage image;
    };
    struct Entry {
        QString path;
        QDateTime created;
        QString suffix;
    };

    ScreenshotWatcher();
    void watchFolder();
    void scanFolder();
    // Regular files of the folders; runs on the queue.
    static QList<Entry> listFolders(const QStringList& folders);
    void consider(const QList<Entry>& entries);
    void finished(const QString& path);
    void waitUntilStable(const QString& path, qint64 previousSize, int attempt);
    void post(const QString& path);
    void copyToPasteboard(const QUrl& url, const QByteArray& bytes, const QImage& image);

    QDateTime m_started;
    QSet<QString> m_seen;
    // Seen files that did not decode yet: tried again once written or changed.
    QSet<QString> m_unfinished;
    FolderWatch m_folderSource;
    QStringList m_watchedFolders;
    std::optional<QDateTime> m_forceUntil;
    SerialQueue m_queue{"brimlet.screenshots"};
};

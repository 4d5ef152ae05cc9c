#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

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

    ScreenshotWatcher();
    void watchFolder();
    void scanFolder();
    void waitUntilStable(const QString& path, qint64 previousSize, int attempt);
    void post(const QString& path);
    void copyToPasteboard(const QUrl& url, const QByteArray& bytes, const QImage& image);

    QDateTime m_started;
    QSet<QString> m_seen;
    QFileSystemWatcher m_folderSource;
    QStringList m_watchedFolders;
    std::optional<QDateTime> m_forceUntil;
    SerialQueue m_queue{"brimlet.screenshots"};
};

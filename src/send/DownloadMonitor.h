#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/FileProgress.h"
#include "send/SendStore.h"

class PlatformTimer;

// Follows the downloads and other file operations that programs run in the
// user's folders, mounted volumes and the send destinations, and publishes one transfer row
// per operation that has run for 0.7 s, held at 100 % for 1.6 s after it
// ends. The collapsed notch shows these rows with the send store's own.
class DownloadMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr double kRefreshInterval = 0.2;
    static constexpr double kMinimumRun = 0.7;
    static constexpr double kShownAfterEnd = 1.6;

    static DownloadMonitor& shared();

    void start();
    bool isEnabled() const;
    // In order, each folder once.
    QStringList watchedFolders() const;

    const QList<SendStore::TransferRow>& rows() const { return m_rows; }

signals:
    void rowsChanged();

private:
    friend class ServiceRegistry;
    struct Entry {
        std::shared_ptr<FileProgress> progress;
        double started = 0;
        std::optional<double> finishedAt;
        double lastFraction = 0;
        bool fractionKnown = false;  // the progress has given a finite fraction
    };
    using Identity = const FileProgress*;

    DownloadMonitor() = default;
    void subscribe();
    void subscribeTo(const QString& folder);
    // The folders watched besides the volumes.
    QStringList ownFolders() const;
    FileProgressCenter::Unpublished published(std::shared_ptr<FileProgress> progress);
    void add(const std::shared_ptr<FileProgress>& progress);
    void finish(Identity identity);
    void startTimer();
    void refresh();
    static SendStore::TransferRow makeRow(const Entry& entry);

    QList<SendStore::TransferRow> m_rows;
    QHash<Identity, Entry> m_entries;
    QList<Identity> m_order;
    QHash<QString, FileProgressCenter::Token> m_subscribers;
    PlatformTimer* m_timer = nullptr;
    bool m_started = false;
};

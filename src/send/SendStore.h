#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "core/SettingFollower.h"
#include "platform/FolderChooser.h"
#include "send/FolderCheck.h"
#include "send/SendDestination.h"
#include "send/TransferOutcome.h"

class SerialQueue;
class TransferContext;

// The saved send destinations (at most six, kept under "send.destinations")
// and the copy and move jobs to them: the pending copy-or-move question, one
// running job per destination on a worker pool, and each destination's last
// result for 5 s. Lines about what it does go to "send.log".
class SendStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxDestinations = 6;
    static constexpr double kChoiceLifetime = 20;
    static constexpr double kResultLifetime = 5;
    static constexpr double kNewFolderDelay = 0.3;
    static constexpr double kActivityDuration = 3.5;
    // How long a drop waits to learn whether its files are folders before it
    // asks for a folder instead (a file on a hung network mount).
    static constexpr double kCheckDeadline = 2;

    // One file in transfer, of a send job or of a download.
    struct TransferRow {
        QString id;
        QString file;
        QString destination;
        bool move = false;
        double fraction = 0;
        bool download = false;
        // Running while how far it is is not known (a download without a
        // size): shown without a fraction.
        bool indeterminate = false;

        bool operator==(const TransferRow&) const = default;
    };

    struct FileItem {
        QString name;
        qint64 size = 0;  // 0 until measured

        bool operator==(const FileItem&) const = default;
    };

    struct Job {
        qint64 done = 0;
        qint64 total = 0;  // 0 until measured
        qsizetype files = 0;
        QString name;
        bool move = false;
        QList<FileItem> items;
        QDateTime started;

        bool operator==(const Job&) const = default;
    };

    struct Result {
        bool success = false;
        QString text;

        bool operator==(const Result&) const = default;
    };

    // A drop waiting for its copy-or-move answer.
    struct PendingChoice {
        QUuid id;
        QList<QUrl> urls;
        QUuid destination;
        std::function<void()> done;  // runs once when settled, replaced or dropped
    };

    using Completion = std::function<void(std::optional<QUuid>)>;

    // Loads the saved destinations; the application uses the shared store.
    explicit SendStore(QObject* parent = nullptr);
    ~SendStore() override;
    static SendStore& shared();

    const QList<SendDestination>& destinations() const { return m_destinations; }
    std::optional<SendDestination> destination(const QUuid& id) const;
    // Replaces the whole list and saves it.
    void setDestinations(const QList<SendDestination>& destinations);

    const QMap<QUuid, Job>& jobs() const { return m_jobs; }
    const QMap<QUuid, Result>& results() const { return m_results; }
    const std::optional<PendingChoice>& choice() const { return m_choice; }
    FolderPanel* openPanel() const { return m_openPanel; }

    // Destinations.
    void chooseFolder(std::optional<QUuid> replacing = std::nullopt, Completion completion = {});
    std::optional<QUuid> addFolder(const QUrl& url, std::optional<QUuid> replacing = std::nullopt);
    // The dropped folders become destinations once it is known which are
    // folders; anything else is skipped. `done` is told whether any is one.
    void addFolders(const QList<QUrl>& urls, std::function<void(bool)> done = {});
    // A drop on the new-place tile: folders become destinations, anything
    // else asks for a folder first. `done` runs once it is settled.
    void dropOnNewPlace(const QList<QUrl>& urls, std::function<void()> done);
    void remove(const QUuid& id);
    void openFolder(const QUuid& id);
    void log(const QString& message);

    // Transfers.
    void offer(const QList<QUrl>& urls, const QUuid& destination, std::function<void()> done = {});
    void confirmChoice(bool move);
    void cancelChoice();
    void offerToNewFolder(const QList<QUrl>& urls, std::function<void()> done = {});
    void cancel(const QUuid& id);

    // One row per file of each running job, the oldest job first.
    QList<TransferRow> transferRows() const { return rowsFor(m_jobs); }
    static QList<TransferRow> rowsFor(const QMap<QUuid, Job>& jobs);
    // Puts jobs in place as if they ran (views under test).
    void setJobs(const QMap<QUuid, Job>& jobs);

    // Waits until every worker and file check has returned (shutdown and tests).
    void drain();
    // Cancels every job and waits for the workers, which remove what they
    // had half made.
    void stopAll();

signals:
    void destinationsChanged();
    void jobsChanged();
    void resultsChanged();
    void choiceChanged();
    void transferRowsChanged();

private:
    void save();
    std::optional<QUuid> addFolder(const QUrl& url, std::optional<QUuid> replacing, bool network);
    // The folders among `urls`, by the check's answer, as destinations.
    bool addCheckedFolders(const QList<QUrl>& urls, const QList<FolderCheck::Kind>& kinds);
    void send(const QList<QUrl>& urls, const QUuid& id, std::optional<bool> move);
    void applyProgress(const QUuid& id, qint64 done, qint64 total);
    void applySizes(const QUuid& id, const QList<qint64>& sizes);
    void finish(const QUuid& id, const SendDestination& destination, const QList<QUrl>& urls,
                const TransferOutcome& outcome);
    void expireChoice(const QUuid& id);
    // A result on the destination's tile, for a while.
    void showResult(const QUuid& id, const Result& result);
    void expireResult(const QUuid& id, const Result& result);
    void setChoice(std::optional<PendingChoice> choice);
    void setJob(const QUuid& id, std::optional<Job> job);
    static QString resultText(const SendDestination& destination, const TransferOutcome& outcome);

    QList<SendDestination> m_destinations;
    QMap<QUuid, Job> m_jobs;
    QMap<QUuid, Result> m_results;
    QMap<QUuid, std::shared_ptr<TransferContext>> m_contexts;
    std::optional<PendingChoice> m_choice;
    QPointer<FolderPanel> m_openPanel;
    QString m_logPath;
    std::unique_ptr<SerialQueue> m_logQueue;
    QThreadPool m_workers;
    FolderCheck m_check{"brimlet.send.check"};
    // Owned while the destinations are being stored.
    SettingFollower m_settings;
};

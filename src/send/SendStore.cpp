/*
 * Keeps the saved destinations and runs the transfers to them. A drop becomes a pending choice in
 * offer(), confirmChoice() passes it to send(), and a pool thread copies or moves the files.
 * Progress, sizes and outcome come back as queued calls, so jobs, results and destinations change
 * on the store's own thread. finish() ends a job, tidies the shelf and shows the result for a
 * while. Timers carry an id or a value and check it when they fire, so one that has been overtaken
 * does nothing.
 */
#include "send/SendStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>

#include "activities/ActivityCenter.h"
#include "core/ActivationPolicy.h"
#include "core/Settings.h"
#include "core/ShownChoosers.h"
#include "core/SystemColors.h"
#include "platform/Clock.h"
#include "platform/FileLogger.h"
#include "platform/FileOperations.h"
#include "platform/FileSystemType.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SerialQueue.h"
#include "platform/ServiceRegistry.h"
#include "platform/SystemSound.h"
#include "platform/Workspace.h"
#include "send/SendTransfer.h"
#include "send/TransferContext.h"
#include "send/TrayStore.h"

namespace {

// The same form as the stored "id" field, so that a log line can be matched with the settings.
QString idText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString optionalIdText(const std::optional<QUuid>& id) {
    return id ? idText(*id) : QStringLiteral("brak");
}

// A folder path as the user gave it, without a trailing slash, so that one
// folder is saved once.
QString folderPath(const QUrl& url) {
    const QString path = url.toLocalFile();
    // The root is a single character and keeps its slash; "/mnt/nas/" becomes "/mnt/nas".
    return path.size() > 1 && path.endsWith('/') ? QDir::cleanPath(path) : path;
}

// A stored value that does not decode counts as no destinations.
QList<SendDestination> storedDestinations() {
    return SendDestination::decode(Settings::sendDestinations.value())
        .value_or(QList<SendDestination>());
}

}  // namespace

SendStore::SendStore(QObject* parent)
    : QObject(parent),
      m_logPath(Platform::get<Paths>().logFile("send.log")),
      m_logQueue(std::make_unique<SerialQueue>("brimlet.send.log")) {
    // A thread for each destination that addFolder() allows, so that a slow folder need not hold
    // up transfers to others.
    m_workers.setMaxThreadCount(kMaxDestinations);
    m_destinations = storedDestinations();
    log(QString("init: wczytano miejsc=%1").arg(m_destinations.size()));
    // Destinations changed in the settings file by another program, or by
    // hand, are shown and are what the next change here starts from.
    m_settings.follow({&Settings::sendDestinations}, this, [this] {
        const QList<SendDestination> destinations = storedDestinations();
        // A change that decodes to the same list is no news.
        if (destinations == m_destinations) return;
        m_destinations = destinations;
        log(QString("zmiana z zewnątrz: miejsc=%1").arg(m_destinations.size()));
        emit destinationsChanged();
    });
    // Copies cut short by a crash or a kill left hidden temporaries behind.
    m_workers.start([destinations = m_destinations] {
        // Works on a copy of the list, which may change meanwhile, and off the main thread, since
        // finding a folder touches the file system.
        FileOperations& files = Platform::get<FileOperations>();
        for (const SendDestination& destination : destinations)
            if (const auto folder = destination.resolveFolder())
                TreeCopy::removeLeftovers(files, QFile::encodeName(*folder).toStdString());
    });
}

SendStore::~SendStore() {
    stopAll();
}

// Ended with the services at exit: its destructor stops the jobs, since a job
// cut off by the exit would leave its half-made copy behind.
SendStore& SendStore::shared() {
    return ServiceRegistry::get<SendStore>();
}

void SendStore::stopAll() {
    // Cancelled before the wait, which would otherwise last until the copies had run to their end.
    for (const auto& context : std::as_const(m_contexts)) context->cancel();
    drain();
}

// The log queue comes last, so that lines asked for before are written. Waiting for the workers
// does not deliver the calls they queued: finish() still needs the event loop.
void SendStore::drain() {
    m_check.drain();
    m_workers.waitForDone();
    m_logQueue->drain();
}

std::optional<SendDestination> SendStore::destination(const QUuid& id) const {
    for (const SendDestination& destination : m_destinations)
        if (destination.id == id) return destination;
    return std::nullopt;
}

void SendStore::setDestinations(const QList<SendDestination>& destinations) {
    if (m_destinations == destinations) return;
    m_destinations = destinations;
    save();
}

void SendStore::save() {
    log(QString("save: miejsc=%1").arg(m_destinations.size()));
    {
        // The block ends the ownership guard right after the write, before the signal is emitted.
        const auto own = m_settings.owning();
        Settings::sendDestinations.set(SendDestination::encode(m_destinations));
    }
    emit destinationsChanged();
}

void SendStore::log(const QString& message) {
    // The time is taken when the line is asked for and not when it is written. It is converted to
    // UTC, which the fixed "+0000" relies on.
    const QString line = Platform::get<Clock>().now().toUTC().toString("yyyy-MM-dd HH:mm:ss") +
                         " +0000 " + message + "\n";
    // Appended, never truncated; a failure loses this line only.
    m_logQueue->async([path = m_logPath, line] { FileLogger(path).appendLine(line); });
}

// Shows the folder panel and, once it is answered, checks the choice and saves it. The completion
// gets the destination's id, or none when the panel was dismissed, the choice is no folder or the
// list has no room for a new one.
void SendStore::chooseFolder(std::optional<QUuid> replacing, Completion completion) {
    ActivationPolicy::shared().acquireRegularActivation();
    // A folder being changed is chosen again from where it is.
    const auto current = replacing ? destination(*replacing) : std::nullopt;
    FolderPanel* panel = Platform::get<FolderChooser>().showPanel(
        "Wybierz",
        QString::fromUtf8("Wybierz folder, do którego mają trafiać pliki – może być na "
                          "dysku sieciowym, np. Synology."),
        current ? current->path : QString());
    m_openPanel = panel;
    ShownChoosers::shared().add(panel);
    log(QString("chooseFolder: start, aktywna=%1 polityka=%2")
            .arg(QGuiApplication::applicationState() == Qt::ApplicationActive ? "true" : "false")
            .arg(ActivationPolicy::shared().isRegular() ? 0 : 1));
    connect(panel, &FolderPanel::completed, this,
            [this, panel, replacing, completion](int response, const QUrl& folder) {
                log(QString("chooseFolder: odpowiedź=%1 url=%2")
                        .arg(response)
                        .arg(folder.isEmpty() ? "-" : folder.toLocalFile()));
                // Pairs with the acquire at the start; done before the branches, so that a
                // dismissed panel gives it back too.
                ActivationPolicy::shared().releaseRegularActivation();
                // Another panel may have been opened since, and its pointer must stay.
                if (m_openPanel == panel) m_openPanel = nullptr;
                if (response != 1 || folder.isEmpty()) {
                    if (completion) completion(std::nullopt);
                    return;
                }
                // Whether it is a folder, and on the network, is learnt off
                // the main thread: the choice may lie on a hung mount.
                m_check.check(
                    this, {folder},
                    [this, folder, replacing, completion](const QList<FolderCheck::Kind>& kinds) {
                        std::optional<QUuid> result;
                        // value(0) gives a default kind, which is no folder, if the answer is
                        // empty, so kinds[0] below is read only when it exists.
                        if (kinds.value(0).folder) {
                            log(QString::fromUtf8("chooseFolder: dodaję"));
                            result = addFolder(folder, replacing, kinds[0].network);
                        }
                        log(QString("chooseFolder: dodane %1").arg(optionalIdText(result)));
                        if (completion) completion(result);
                    });
            });
}

// Asks for the file system type on the calling thread; callers that already know the answer use
// the other overload.
std::optional<QUuid> SendStore::addFolder(const QUrl& url, std::optional<QUuid> replacing) {
    return addFolder(url, replacing,
                     FileSystemType::isNetwork(FileSystemType().of(folderPath(url))));
}

// With an id to replace, that destination is pointed at the new folder; without one, the folder is
// looked up by path and appended if it is new.
std::optional<QUuid> SendStore::addFolder(const QUrl& url, std::optional<QUuid> replacing,
                                          bool network) {
    const QString path = folderPath(url);
    // The root has no file name and is shown by its path.
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    log(QString("addFolder: wejście %1, miejsc=%2").arg(path).arg(m_destinations.size()));
    std::optional<QUuid> result = replacing;
    auto existing = std::find_if(
        m_destinations.begin(), m_destinations.end(),
        [&](const SendDestination& d) { return replacing ? d.id == *replacing : d.path == path; });
    // A folder already saved gives its own id, with nothing written, so files dropped for it go to
    // the existing destination.
    if (!replacing && existing != m_destinations.end()) return existing->id;
    if (existing != m_destinations.end()) {
        // The id and the move setting stay, so jobs and results under that id still belong to it.
        existing->name = name;
        existing->path = path;
        existing->bookmark.clear();
        existing->network = network;
    } else if (m_destinations.size() < kMaxDestinations) {
        result = QUuid::createUuid();
        m_destinations.append(SendDestination{*result, name, path, {}, false, network});
    }
    save();
    log(QString("addFolder: %1 → %2, miejsc=%3")
            .arg(path, optionalIdText(result))
            .arg(m_destinations.size()));
    return result;
}

void SendStore::addFolders(const QList<QUrl>& urls, std::function<void(bool)> done) {
    m_check.check(this, urls, [this, urls, done](const QList<FolderCheck::Kind>& kinds) {
        const bool added = addCheckedFolders(urls, kinds);
        if (done) done(added);
    });
}

bool SendStore::addCheckedFolders(const QList<QUrl>& urls, const QList<FolderCheck::Kind>& kinds) {
    bool added = false;
    // The kinds are matched to the URLs by index. A folder that was saved before also counts as
    // added, since addFolder() returns its id.
    for (qsizetype i = 0; i < urls.size(); ++i)
        if (kinds[i].folder && addFolder(urls[i], std::nullopt, kinds[i].network)) added = true;
    return added;
}

// The check and a timer race. When every URL proves to be a folder in time, they are saved as
// destinations and done runs; with anything else, or no answer by the deadline, the user is asked
// for a folder to put them in.
void SendStore::dropOnNewPlace(const QList<QUrl>& urls, std::function<void()> done) {
    // Settled once: by the check's answer, or by its deadline.
    auto settled = std::make_shared<bool>(false);
    auto askForFolder = [this, urls, done, settled] {
        // exchange() sets the flag and returns its former value, so whichever comes second leaves
        // here.
        if (std::exchange(*settled, true)) return;
        offerToNewFolder(urls, done);
    };
    m_check.check(this, urls,
                  [this, urls, done, settled, askForFolder](const QList<FolderCheck::Kind>& kinds) {
                      // all_of() is true for an empty list, hence the separate test.
                      const bool allFolders =
                          !urls.isEmpty() &&
                          std::all_of(kinds.begin(), kinds.end(),
                                      [](const FolderCheck::Kind& kind) { return kind.folder; });
                      if (!allFolders) {
                          askForFolder();
                          return;
                      }
                      if (std::exchange(*settled, true)) return;
                      addCheckedFolders(urls, kinds);
                      if (done) done();
                  });
    // On a hung mount the check may not answer for long. If it has already answered, the timer
    // finds the flag set.
    Platform::get<Clock>().after(kCheckDeadline, this, askForFolder);
}

void SendStore::remove(const QUuid& id) {
    log("remove: " + idText(id));
    // The running job is only told to stop; it still ends through finish(), which works on its own
    // copy of the destination.
    cancel(id);
    m_destinations.removeIf([&](const SendDestination& d) { return d.id == id; });
    save();
}

void SendStore::openFolder(const QUuid& id) {
    const auto found = destination(id);
    if (!found) return;
    QPointer<SendStore> guard(this);
    // The global pool and not m_workers: a folder that hangs here takes no thread from the
    // transfers.
    QThreadPool::globalInstance()->start([guard, destination = *found] {
        const auto folder = destination.resolveFolder();
        if (!folder) return;
        // Queued to the application object, and the store is tested there, on the main thread,
        // just before use.
        QMetaObject::invokeMethod(
            qApp,
            [guard, id = destination.id, path = *folder] {
                if (!guard) return;
                // No program shows folders: the tile says which to install.
                if (const auto failure = Platform::get<Workspace>().openFolder(path))
                    guard->showResult(id, Result{false, *failure});
            },
            Qt::QueuedConnection);
    });
}

void SendStore::offer(const QList<QUrl>& urls, const QUuid& id, std::function<void()> done) {
    // With nothing to ask, done runs at once, so a caller waiting on it is released.
    if (!destination(id) || urls.isEmpty() || m_jobs.contains(id)) {
        if (done) done();
        return;
    }
    // Copied before it is overwritten. Its done runs after the new choice is in place, so a
    // question that is replaced also ends for its caller.
    const auto replaced = m_choice;
    const QUuid choiceId = QUuid::createUuid();
    setChoice(PendingChoice{choiceId, urls, id, std::move(done)});
    if (replaced && replaced->done) replaced->done();
    // The choice has an id of its own, apart from the destination's: the timer of an answered or
    // replaced choice then matches nothing.
    Platform::get<Clock>().after(kChoiceLifetime, this,
                                 [this, choiceId] { expireChoice(choiceId); });
}

void SendStore::expireChoice(const QUuid& id) {
    if (m_choice && m_choice->id == id) cancelChoice();
}

void SendStore::setChoice(std::optional<PendingChoice> choice) {
    m_choice = std::move(choice);
    emit choiceChanged();
}

void SendStore::confirmChoice(bool move) {
    if (!m_choice) return;
    // A copy, because the next line destroys the original. The choice is cleared before send() and
    // done, so code they call sees none pending.
    const PendingChoice choice = *m_choice;
    setChoice(std::nullopt);
    send(choice.urls, choice.destination, move);
    if (choice.done) choice.done();
}

void SendStore::cancelChoice() {
    if (!m_choice) return;
    const PendingChoice choice = *m_choice;
    setChoice(std::nullopt);
    if (choice.done) choice.done();
}

// Asks for a folder after a short delay and then offers the files to it. done goes along to
// offer(), or runs here when no folder came back.
void SendStore::offerToNewFolder(const QList<QUrl>& urls, std::function<void()> done) {
    Platform::get<Clock>().after(kNewFolderDelay, this, [this, urls, done] {
        chooseFolder(std::nullopt, [this, urls, done](std::optional<QUuid> id) {
            if (id)
                offer(urls, *id, done);
            else if (done)
                done();
        });
    });
}

void SendStore::cancel(const QUuid& id) {
    // Only a request: the job stays in m_jobs, and blocks another send to this destination, until
    // finish() runs.
    if (const auto context = m_contexts.value(id)) context->cancel();
}

// Starts one transfer on a worker thread. Without a value for move, the destination's saved
// setting applies.
void SendStore::send(const QList<QUrl>& urls, const QUuid& id, std::optional<bool> move) {
    auto found = std::find_if(m_destinations.begin(), m_destinations.end(),
                              [&](const SendDestination& d) { return d.id == id; });
    // A destination runs one job at a time; a second send is dropped, not queued.
    if (found == m_destinations.end() || m_jobs.contains(id)) return;
    // The answer given is remembered as the destination's setting.
    if (move && *move != found->move) {
        found->move = *move;
        save();
    }
    // The worker and finish() use this snapshot, so an edit made during the transfer does not
    // redirect it.
    const SendDestination destination = *found;
    QList<QUrl> files;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) files.append(url);
    // Tested before the old result is cleared and the job is made, so a drop with no local files
    // leaves both untouched.
    if (files.isEmpty()) return;

    Settings::lastDropWidget.set("send");
    if (m_results.remove(id) > 0) emit resultsChanged();
    Job job;
    job.files = files.size();
    job.name = destination.name;
    job.move = destination.move;
    job.started = Platform::get<Clock>().now();
    // The path is cleaned first because "/a/photos/" has an empty file name, while "/a/photos"
    // gives "photos". Sizes stay 0 until applySizes().
    for (const QUrl& url : files)
        job.items.append(FileItem{QFileInfo(QDir::cleanPath(url.toLocalFile())).fileName(), 0});
    setJob(id, job);

    auto context =
        std::make_shared<TransferContext>([] { return Platform::get<Clock>().uptime(); });
    QPointer<SendStore> guard(this);
    // Queued, so the job is changed on the store's thread and not where the report is made; the
    // store as context drops the call once it is gone.
    context->report = [guard, id](qint64 done, qint64 total) {
        QMetaObject::invokeMethod(
            guard, [guard, id, done, total] { guard->applyProgress(id, done, total); },
            Qt::QueuedConnection);
    };
    context->sizesReport = [guard, id](const QList<qint64>& sizes) {
        QMetaObject::invokeMethod(
            guard, [guard, id, sizes] { guard->applySizes(id, sizes); }, Qt::QueuedConnection);
    };
    // Kept for cancel(). The worker holds a share of its own, so removing this one in finish()
    // does not take the context from it.
    m_contexts.insert(id, context);
    log(QString("send: %1 plików=%2 przenieś=%3")
            .arg(idText(id))
            .arg(files.size())
            .arg(destination.move ? "true" : "false"));

    FileOperations& fs = Platform::get<FileOperations>();
    m_workers.start([guard, id, destination, files, context, &fs] {
        QThread::currentThread()->setObjectName("brimlet.send");
        // Returns when the transfer is over, whatever the outcome; the job is removed only by the
        // finish() call queued next.
        const TransferOutcome outcome =
            SendTransfer(fs, *context).run(files, destination, destination.move);
        QMetaObject::invokeMethod(
            guard,
            [guard, id, destination, files, outcome] {
                guard->finish(id, destination, files, outcome);
            },
            Qt::QueuedConnection);
    });
}

void SendStore::setJob(const QUuid& id, std::optional<Job> job) {
    if (job)
        m_jobs.insert(id, *job);
    else
        m_jobs.remove(id);
    // The rows are computed from the jobs, so both signals go out together.
    emit jobsChanged();
    emit transferRowsChanged();
}

void SendStore::setJobs(const QMap<QUuid, Job>& jobs) {
    m_jobs = jobs;
    emit jobsChanged();
    emit transferRowsChanged();
}

void SendStore::applyProgress(const QUuid& id, qint64 done, qint64 total) {
    // A report may arrive after the job has ended; without this test it would bring the job back.
    if (!m_jobs.contains(id)) return;
    Job job = m_jobs.value(id);
    job.done = done;
    job.total = total;
    // A report that changes nothing emits no signals.
    if (job != m_jobs.value(id)) setJob(id, job);
}

void SendStore::applySizes(const QUuid& id, const QList<qint64>& sizes) {
    // Sizes belong to the items by index, so a list of another length cannot be matched and is
    // ignored.
    if (!m_jobs.contains(id) || m_jobs.value(id).items.size() != sizes.size()) return;
    Job job = m_jobs.value(id);
    for (qsizetype i = 0; i < sizes.size(); ++i) job.items[i].size = sizes[i];
    setJob(id, job);
}

// The text for the tile and the activity. A move cancelled after two files gives "Przerwano
// (przeniesiono już: 2)"; a failure starts with its own message.
QString SendStore::resultText(const SendDestination& destination, const TransferOutcome& outcome) {
    using Kind = TransferOutcome::Kind;
    if (outcome.kind == Kind::Transferred)
        return QString(destination.move ? "Przeniesiono: %1" : "Skopiowano: %1").arg(outcome.count);
    QString text = outcome.kind == Kind::Cancelled ? QString("Przerwano") : outcome.message;
    // Say what already lies in the folder, so that nobody looks for it in the source.
    const qsizetype already = destination.move ? outcome.moved.size() : outcome.count;
    if (already > 0)
        text += QString(destination.move ? " (przeniesiono już: %1)" : " (skopiowano już: %1)")
                    .arg(already);
    return text;
}

void SendStore::finish(const QUuid& id, const SendDestination& destination, const QList<QUrl>& urls,
                       const TransferOutcome& outcome) {
    // The job goes first, so that what the signals below set off may send to this destination
    // again.
    m_contexts.remove(id);
    setJob(id, std::nullopt);
    const QString text = resultText(destination, outcome);
    Result result{outcome.kind == TransferOutcome::Kind::Transferred, text};
    log(QString("finish: %1 %2").arg(idText(id), text));
    if (outcome.kind == TransferOutcome::Kind::Failed) Platform::get<SystemSound>().play("Beep");
    // Files that left their place leave the shelf; on success also those
    // that already lay in the folder.
    QList<int> gone = outcome.moved;
    if (result.success) gone += outcome.skipped;
    // A copy leaves its sources in place, and so on the shelf.
    if (destination.move) {
        TrayStore& tray = TrayStore::shared();
        // The indexes refer to the local files given to the transfer, not to the list as dropped.
        for (int index : std::as_const(gone)) tray.remove(urls.value(index));
    }
    // A failure or a cancellation shows on the tile alone.
    if (result.success) {
        Activity activity(
            destination.network ? "externaldrive.fill.badge.checkmark" : "folder.fill.badge.plus",
            destination.name, text, SystemColors::green());
        ActivityCenter::shared().show(activity, kActivityDuration);
    }
    showResult(id, result);
}

void SendStore::showResult(const QUuid& id, const Result& result) {
    // Replaces an earlier result for the same destination.
    m_results.insert(id, result);
    emit resultsChanged();
    Platform::get<Clock>().after(kResultLifetime, this,
                                 [this, id, result] { expireResult(id, result); });
}

void SendStore::expireResult(const QUuid& id, const Result& result) {
    // The timer of an older result finds a different one here and leaves it to its own timer.
    if (m_results.contains(id) && m_results.value(id) == result) {
        m_results.remove(id);
        emit resultsChanged();
    }
}

// One row per file, with jobs in the order they started; the stable sort keeps jobs of the same
// instant in id order.
QList<SendStore::TransferRow> SendStore::rowsFor(const QMap<QUuid, Job>& jobs) {
    QList<std::pair<QUuid, Job>> ordered;
    for (auto it = jobs.cbegin(); it != jobs.cend(); ++it) ordered.append({it.key(), it.value()});
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.second.started < b.second.started;
    });
    QList<TransferRow> rows;
    for (const auto& [id, job] : ordered) {
        // A job reports one running total, which is shared out as if the files were copied in
        // order. With sizes 100 and 300 and 200 done, the first has 200/100, clamped to 1, and the
        // second (200 - 100)/300, about 0.33.
        qint64 before = 0;
        for (qsizetype i = 0; i < job.items.size(); ++i) {
            const FileItem& item = job.items[i];
            double fraction = 0;
            // Before a total is known all files show 0. An empty file has no size to divide by: it
            // is full once the total has passed its start.
            if (job.total < 1)
                fraction = 0;
            else if (item.size < 1)
                fraction = job.done > before ? 1 : 0;
            else
                fraction = std::clamp(double(job.done - before) / double(item.size), 0.0, 1.0);
            rows.append({idText(id) + "-" + QString::number(i), item.name, job.name, job.move,
                         fraction, false});
            before += item.size;
        }
    }
    return rows;
}

/*
 * Runs the folder's blocking file work on a queue and turns notices from the file system into a
 * changed() signal. Requests capture the shared folder and copies of their arguments, so the work
 * itself needs nothing from the store or the caller's references. Notices are gathered for a
 * moment, then the calendars are fetched again and the watch adjusted.
 */
#include "platform/linux/IcsCalendarStore.h"

#include "platform/Clock.h"
#include "platform/FolderWatch.h"
#include "platform/Platform.h"
#include "platform/SerialQueue.h"
#include "platform/linux/IcsCalendarFolder.h"

namespace {

// One write replaces a file in several steps; they count as one change.
constexpr double kChangeSettle = 0.3;

}  // namespace

IcsCalendarStore::IcsCalendarStore(const QString& root)
    : m_root(root),
      m_folder(std::make_shared<IcsCalendarFolder>(root)),
      m_queue(std::make_unique<SerialQueue>("brimlet.calendar")),
      m_watch(new FolderWatch(this)) {
    connect(m_watch, &FolderWatch::changed, this, &IcsCalendarStore::folderChanged);
    connect(m_watch, &FolderWatch::fileWritten, this, &IcsCalendarStore::folderChanged);
    // The calendars' own folders join the watch once the first fetch has told their names.
    m_watch->setFolders({m_root});
    auto folder = m_folder;
    // Queued ahead of the fetch below, so that the first list can already hold the personal
    // calendar.
    m_queue->async([folder] { folder->ensurePersonalCalendar(); });
    fetchCalendars(this, [this](const Calendars& calendars) { watchCalendars(calendars.all); });
}

// Drained here, while the members still exist.
IcsCalendarStore::~IcsCalendarStore() {
    m_queue->drain();
}

// inotify does not look into subfolders, so the ids "home" and "work" need three watched folders:
// the root, root/home and root/work.
void IcsCalendarStore::watchCalendars(const QList<StoreCalendar>& calendars) {
    QStringList folders{m_root};
    for (const StoreCalendar& calendar : calendars) folders << m_root + "/" + calendar.id;
    if (folders != m_watch->folders()) m_watch->setFolders(folders);
}

// Later notices do not extend the wait: those at 0, 0.1 and 0.2 seconds give one refresh, due at
// 0.3. The QPointer turns null when the timer object is destroyed, which lets the next notice
// start a new wait.
void IcsCalendarStore::folderChanged() {
    if (m_pendingChange) return;
    m_pendingChange = Platform::get<Clock>().after(kChangeSettle, this, [this] {
        // Folders may have come or gone, so the watch is brought up to date before listeners hear
        // of the change.
        fetchCalendars(this, [this](const Calendars& calendars) {
            watchCalendars(calendars.all);
            emit changed();
        });
    });
}

void IcsCalendarStore::fetchCalendars(QObject* receiver, std::function<void(Calendars)> done) {
    auto folder = m_folder;
    m_queue->run<Calendars>(
        receiver, [folder] { return folder->calendars(); }, std::move(done));
}

void IcsCalendarStore::fetchEvents(const QDateTime& from, const QDateTime& to, QObject* receiver,
                                   std::function<void(QList<StoreEvent>)> done) {
    auto folder = m_folder;
    m_queue->run<QList<StoreEvent>>(
        receiver, [folder, from, to] { return folder->events(from, to); }, std::move(done));
}

void IcsCalendarStore::fetchEvent(const QString& eventId, QObject* receiver,
                                  std::function<void(std::optional<StoreEvent>)> done) {
    auto folder = m_folder;
    m_queue->run<std::optional<StoreEvent>>(
        receiver, [folder, eventId] { return folder->event(eventId); }, std::move(done));
}

void IcsCalendarStore::save(const StoreEventChange& change, QObject* receiver,
                            std::function<void(SaveResult)> done) {
    auto folder = m_folder;
    m_queue->run<SaveResult>(
        receiver, [folder, change] { return folder->save(change); }, std::move(done));
}

void IcsCalendarStore::remove(const QString& eventId, QObject* receiver,
                              std::function<void(RemoveResult)> done) {
    auto folder = m_folder;
    m_queue->run<RemoveResult>(
        receiver, [folder, eventId] { return folder->remove(eventId); }, std::move(done));
}

// Answered through the queue like the other requests, so the reply reaches the receiver in the
// same way.
void IcsCalendarStore::importFormerCalendars(QObject* receiver,
                                             std::function<void(ImportResult)> done) {
    m_queue->run<ImportResult>(
        receiver, [] { return NothingToImport{}; }, std::move(done));
}

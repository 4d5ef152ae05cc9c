/*
 * Keeps a folder of calendars parsed in memory and answers queries and edits from that cache. A
 * query or edit first goes through scan(), which matches the cache to the disk and parses again
 * just the files whose size or time differs. Queries hand the cached trees on for expansion. Edits
 * of an existing event change its tree in place and write the whole tree back; if that fails, the
 * cached tree is dropped so that the next scan takes the state on disk.
 */
#include "platform/linux/IcsCalendarFolder.h"

#include <libical/ical.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <map>
#include <memory>

#include "platform/AtomicFile.h"
#include "platform/PlatformLog.h"
#include "platform/linux/IcalEvents.h"

namespace {

// libical allocates a component tree and has to release it itself, children included; delete would
// not do.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// A missing or unreadable file gives an empty text, for which scan() has a fallback. Trimming
// drops the line break at the end of the files that ensurePersonalCalendar() writes.
QString readSmallText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(4096)).trimmed();
}

}  // namespace

// Time and size must both match the disk for the tree to be kept. A null root marks a file that
// was too large or did not read as a calendar.
struct IcsCalendarFolder::File {
    QDateTime modified;
    qint64 size = -1;
    Component root;
};

// Lives on the heap and survives scans as long as its folder exists, so its address can be
// compared and its parsed files carry over.
struct IcsCalendarFolder::Calendar {
    StoreCalendar info;
    QString dir;
    std::map<QString, File> files;  // by file name
};

// Where an event of the store lives: its file and master component.
struct IcsCalendarFolder::EventRef {
    // Calendar and master are borrowed from the cache, and a later scan can free both. After one,
    // only the key and the file name still hold.
    Calendar* calendar = nullptr;
    QString fileName;
    icalcomponent* master = nullptr;
    EventKey key;
};

// Parse errors have to come back as results: libical can be set to abort the process on them, and
// one malformed file would then end the program.
IcsCalendarFolder::IcsCalendarFolder(QString root) : m_root(std::move(root)) {
    icalerror_set_errors_are_fatal(0);
}

IcsCalendarFolder::~IcsCalendarFolder() {
    qDeleteAll(m_calendars);
}

// Any subfolder counts as a calendar, even one without events.
void IcsCalendarFolder::ensurePersonalCalendar() {
    QDir root(m_root);
    if (root.exists() && !root.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) return;
    const QString dir = m_root + "/" + kPersonalId;
    if (!QDir().mkpath(dir)) {
        qCWarning(lcPlatform).noquote() << "Brimlet kalendarz: nie można utworzyć" << dir;
        return;
    }
    // scan() can do without both files and then shows the folder's name and the default colour.
    // The colour is written as text, "#42e099".
    writeFileAtomically(dir + "/displayname", QByteArray("Kalendarz\n"));
    writeFileAtomically(dir + "/color", kDefaultCalendarColor.name().toUtf8() + "\n");
}

// Calendars whose folder is gone are deleted with their trees; the others keep their object and
// have title, colour and write permission read anew.
void IcsCalendarFolder::scan() {
    const QStringList names = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = m_calendars.begin(); it != m_calendars.end();) {
        if (names.contains(it.key())) {
            ++it;
        } else {
            delete it.value();
            it = m_calendars.erase(it);
        }
    }
    m_order = names;
    for (const QString& name : names) {
        Calendar*& calendar = m_calendars[name];
        if (!calendar) calendar = new Calendar;
        calendar->dir = m_root + "/" + name;
        const QString title = readSmallText(calendar->dir + "/displayname");
        const QColor color(readSmallText(calendar->dir + "/color"));
        calendar->info = {name, title.isEmpty() ? name : title, QStringLiteral("Lokalne"),
                          color.isValid() ? color : kDefaultCalendarColor,
                          QFileInfo(calendar->dir).isWritable()};
        readCalendarFiles(*calendar);
    }
}

// Builds a new map and moves the entries that still match into it, so files deleted from disk drop
// out with the old map. An unchanged file keeps its tree at the same address; the old tree of a
// changed file is freed when the maps are exchanged.
void IcsCalendarFolder::readCalendarFiles(Calendar& calendar) {
    const QFileInfoList entries =
        QDir(calendar.dir).entryInfoList({"*.ics"}, QDir::Files | QDir::Readable, QDir::Name);
    std::map<QString, File> files;
    for (const QFileInfo& info : entries) {
        auto known = calendar.files.find(info.fileName());
        if (known != calendar.files.end() && known->second.size == info.size() &&
            known->second.modified == info.lastModified()) {
            files.emplace(info.fileName(), std::move(known->second));
            continue;
        }
        // A file that does not read is remembered as such until it changes,
        // so that it is neither parsed nor reported again.
        File entry{info.lastModified(), info.size(), nullptr};
        // A file of exactly 1048576 bytes is still parsed, one of 1048577 is not.
        if (info.size() > kMaxFileBytes) {
            qCWarning(lcPlatform).noquote()
                << "Brimlet kalendarz: pominięto zbyt duży plik" << info.filePath();
        } else if (QFile file(info.filePath()); file.open(QIODevice::ReadOnly)) {
            // Capped as well, since the file may have grown after its size was taken. The entry
            // holds the earlier time and size, so such a change shows at the next scan.
            const QByteArray bytes = file.read(kMaxFileBytes);
            entry.root.reset(icalparser_parse_string(bytes.constData()));
            // The parser returns whatever component the text holds and wraps several top-level
            // ones in a root of another kind, so two VCALENDARs in one file count as unreadable.
            if (!entry.root || icalcomponent_isa(entry.root.get()) != ICAL_VCALENDAR_COMPONENT) {
                entry.root.reset();
                qCWarning(lcPlatform).noquote()
                    << "Brimlet kalendarz: nieczytelny plik" << info.filePath();
            }
        }
        files.emplace(info.fileName(), std::move(entry));
    }
    calendar.files = std::move(files);
}

IcsCalendarFolder::Calendar* IcsCalendarFolder::calendar(const QString& id) {
    return m_calendars.value(id, nullptr);
}

// UIDs are counted once per file: a master and two changed occurrences share one UID and add 1 to
// the total. A file with no root, or whose events carry no UID, is listed as unread.
IcsCalendarFolder::Contents IcsCalendarFolder::contents() {
    scan();
    Contents contents;
    for (const QString& id : m_order) {
        const Calendar& calendar = *m_calendars.value(id);
        for (const auto& [name, file] : calendar.files) {
            QSet<QString> uids;
            if (file.root)
                for (icalcomponent* event =
                         icalcomponent_get_first_component(file.root.get(), ICAL_VEVENT_COMPONENT);
                     event; event = icalcomponent_get_next_component(file.root.get(),
                                                                     ICAL_VEVENT_COMPONENT))
                    if (const char* uid = icalcomponent_get_uid(event)) uids.insert(uid);
            if (uids.isEmpty()) {
                contents.unread << calendar.dir + "/" + name;
                continue;
            }
            char* text = icalcomponent_as_ical_string_r(file.root.get());
            contents.files << QByteArray(text);
            free(text);
            contents.events += int(uids.size());
        }
    }
    return contents;
}

CalendarStore::Calendars IcsCalendarFolder::calendars() {
    scan();
    CalendarStore::Calendars result;
    for (const QString& id : m_order) result.all << m_calendars.value(id)->info;
    if (Calendar* personal = calendar(kPersonalId); personal && personal->info.writable)
        result.defaultId = personal->info.id;
    return result;
}

// Files draw on one budget in the order of folder and file names, so when it runs out the later
// calendars go short.
QList<StoreEvent> IcsCalendarFolder::events(const QDateTime& from, const QDateTime& to) {
    scan();
    QList<StoreEvent> out;
    OccurrenceBudget budget;
    for (const QString& id : m_order) {
        const Calendar& calendar = *m_calendars.value(id);
        for (const auto& [name, file] : calendar.files)
            if (file.root) appendOccurrences(calendar.info, file.root.get(), from, to, out, budget);
    }
    // Said once: the folder is queried again at every refresh.
    if (budget.cut && !m_reportedCut) {
        m_reportedCut = true;
        qCWarning(lcPlatform).noquote() << "Brimlet kalendarz: zbyt wiele wystąpień wydarzeń w"
                                        << m_root << "– pokazano tylko część";
    }
    return out;
}

// Even an id that names one occurrence is looked up by its master, from which an edit of the
// occurrence starts. The first file in name order with a master for the UID wins.
std::optional<IcsCalendarFolder::EventRef> IcsCalendarFolder::find(const QString& eventId) {
    std::optional<EventKey> key = EventKey::fromId(eventId);
    if (!key) return std::nullopt;
    scan();
    Calendar* cal = calendar(key->calendarId);
    if (!cal) return std::nullopt;
    for (auto& [name, file] : cal->files)
        if (file.root)
            if (icalcomponent* master = masterEvent(file.root.get(), key->uid))
                return EventRef{cal, name, master, *key};
    return std::nullopt;
}

// The whole root is passed, not just the master, because an occurrence changed on its own is a
// separate component beside it.
std::optional<StoreEvent> IcsCalendarFolder::event(const QString& eventId) {
    const std::optional<EventRef> ref = find(eventId);
    if (!ref) return std::nullopt;
    return findOccurrence(ref->calendar->info, ref->calendar->files.at(ref->fileName).root.get(),
                          ref->key);
}

// On success the cache owns root. After an error the cache is as before and a new tree still
// belongs to the caller.
std::optional<QString> IcsCalendarFolder::write(Calendar& calendar, const QString& fileName,
                                                icalcomponent* root) {
    char* ical = icalcomponent_as_ical_string_r(root);
    const QByteArray bytes(ical);
    free(ical);
    const QString path = calendar.dir + "/" + fileName;
    if (auto error = writeFileAtomically(path, bytes)) return error;
    File& file = calendar.files[fileName];
    // Taken after the write, so that the next scan finds the file unchanged and does not parse it
    // again.
    const QFileInfo info(path);
    file.modified = info.lastModified();
    file.size = info.size();
    // Edits pass the tree that the entry already owns; resetting to the same pointer would free it
    // and leave the entry dangling.
    if (file.root.get() != root) file.root.reset(root);
    return std::nullopt;
}

// Success also frees the cached tree, so root and master pointers into it end here.
std::optional<QString> IcsCalendarFolder::removeFile(Calendar& calendar, const QString& fileName) {
    QFile file(calendar.dir + "/" + fileName);
    if (!file.remove()) return file.errorString();
    calendar.files.erase(fileName);
    return std::nullopt;
}

// For the UID "A1" the file is A1.ics, or a random name if that exists. The event and the returned
// id carry A1 either way.
CalendarStore::SaveResult IcsCalendarFolder::create(Calendar& calendar,
                                                    const StoreEventChange& change,
                                                    const QString& uid) {
    Component root(newCalendarRoot());
    icalcomponent_add_component(root.get(), newEvent(uid, change));
    // Never over another program's file: a taken name gets a fresh one.
    QString fileName = uid + ".ics";
    if (QFileInfo::exists(calendar.dir + "/" + fileName))
        fileName = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + ".ics";
    // write() takes the tree over only when it succeeds, hence the release here and the free by
    // hand on failure.
    icalcomponent* raw = root.release();
    if (auto error = write(calendar, fileName, raw)) {
        icalcomponent_free(raw);
        return CalendarStore::Failure{*error};
    }
    return StoreEvent{EventKey{calendar.info.id, uid, std::nullopt}.toId(),
                      uid,
                      change.title,
                      change.start,
                      change.end,
                      change.allDay,
                      calendar.info.id,
                      calendar.info.color};
}

// Creates before it removes, so that a failed write leaves the event in its old calendar. The UID
// stays but the calendar part of the id changes: callers go on with the returned id.
CalendarStore::SaveResult IcsCalendarFolder::move(const EventRef& ref, Calendar& target,
                                                  const StoreEventChange& change) {
    if (ref.key.occurrence) return CalendarStore::Failure{kMoveOccurrenceMessage};
    CalendarStore::SaveResult created = create(target, change, ref.key.uid);
    if (!std::holds_alternative<StoreEvent>(created)) return created;
    if (auto error = remove(ref.key.toId())) return CalendarStore::Failure{error->message};
    return created;
}

// Without an id this makes a new event with a random UID; a calendar other than the event's own
// moves it; otherwise its tree is edited in place.
CalendarStore::SaveResult IcsCalendarFolder::save(const StoreEventChange& change) {
    scan();
    Calendar* target = calendar(change.calendarId);
    if (!target) return CalendarStore::NoSuchCalendar{};
    if (!target->info.writable)
        return CalendarStore::Failure{readOnlyCalendarMessage(target->info)};
    if (!change.eventId)
        return create(*target, change,
                      QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    const std::optional<EventRef> ref = find(*change.eventId);
    if (!ref) return CalendarStore::NoSuchEvent{};
    if (ref->calendar != target) return move(*ref, *target, change);
    // find() has scanned again, so the permission may have changed since the check above.
    if (!ref->calendar->info.writable)
        return CalendarStore::Failure{readOnlyCalendarMessage(ref->calendar->info)};
    icalcomponent* root = ref->calendar->files.at(ref->fileName).root.get();
    icalcomponent* edited = editedEvent(root, ref->master, ref->key);
    applyChange(edited, change);
    if (auto error = write(*ref->calendar, ref->fileName, root)) {
        // What is in memory no longer matches the file: read it again.
        ref->calendar->files.erase(ref->fileName);
        return CalendarStore::Failure{*error};
    }
    // Put together from the change, without reading the file back. An occurrence keeps its id even
    // when its start moves, as the key is its instant in the series.
    return StoreEvent{
        *change.eventId, ref->key.uid,  change.title,           change.start,
        change.end,      change.allDay, ref->calendar->info.id, ref->calendar->info.color};
}

CalendarStore::RemoveResult IcsCalendarFolder::remove(const QString& eventId) {
    const std::optional<EventRef> ref = find(eventId);
    if (!ref) return CalendarStore::Failure{kEventGoneMessage};
    Calendar& cal = *ref->calendar;
    if (!cal.info.writable) return CalendarStore::Failure{readOnlyCalendarMessage(cal.info)};
    icalcomponent* root = cal.files.at(ref->fileName).root.get();
    if (ref->key.occurrence) {
        excludeOccurrence(root, ref->master, ref->key);
    } else {
        // The event goes with every occurrence changed on its own.
        std::vector<icalcomponent*> gone;
        // Collected first and removed afterwards: libical keeps the position of this walk inside
        // root, and removing components meanwhile would upset it.
        for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
            if (QString::fromUtf8(icalcomponent_get_uid(e)) == ref->key.uid) gone.push_back(e);
        for (icalcomponent* e : gone) {
            // This only detaches the component, which then has to be freed separately.
            icalcomponent_remove_component(root, e);
            icalcomponent_free(e);
        }
    }
    std::optional<QString> error;
    // If a file holds the UIDs A and B, removing A rewrites it with B left; removing B then
    // deletes the file.
    if (!icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT))
        error = removeFile(cal, ref->fileName);
    else
        error = write(cal, ref->fileName, root);
    // The tree has already lost the event while the file may still hold it, so the entry is
    // dropped and the next scan parses the file again.
    if (error) {
        cal.files.erase(ref->fileName);
        return CalendarStore::Failure{*error};
    }
    return std::nullopt;
}

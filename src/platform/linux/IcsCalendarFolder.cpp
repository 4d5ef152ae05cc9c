#include "platform/linux/IcsCalendarFolder.h"

#include <libical/ical.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/AtomicFile.h"
#include "platform/PlatformLog.h"

namespace {

// Occurrences looked at per rule and query; a rule that would need more
// (every second since 1970, say) is cut short instead of stalling the queue.
constexpr int kMaxRuleSteps = 20000;
constexpr char kOccurrenceMark = '\n';
const QColor kDefaultColor(0x42, 0xe0, 0x99);

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

QString text(const char* value) {
    return value ? QString::fromUtf8(value) : QString();
}

// A time of the file read in the zone it names: UTC, a zone of the file or
// of the system's zone database, or floating (the local wall clock).
QDateTime toDateTime(icaltimetype t) {
    if (icaltime_is_null_time(t)) return {};
    const QDate date(t.year, t.month, t.day);
    if (t.is_date) return QDateTime(date, QTime(0, 0));
    const icaltimezone* zone = icaltime_get_timezone(t);
    if (!zone && !icaltime_is_utc(t)) return QDateTime(date, QTime(t.hour, t.minute, t.second));
    const time_t seconds = icaltime_as_timet_with_zone(t, zone);
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toLocalTime();
}

// Times we write: whole days as dates, everything else in UTC.
icaltimetype toIcal(const QDateTime& when, bool allDay) {
    if (allDay) {
        icaltimetype t = icaltime_null_date();
        const QDate d = when.date();
        t.year = d.year();
        t.month = d.month();
        t.day = d.day();
        return t;
    }
    return icaltime_from_timet_with_zone(when.toSecsSinceEpoch(), 0,
                                         icaltimezone_get_utc_timezone());
}

// One number per instant in the reading libical uses for a rule: real time
// for zoned values, the wall clock taken as UTC for floating ones and dates.
qint64 ruleKey(icaltimetype t) {
    const icaltimezone* zone = icaltime_get_timezone(t);
    return icaltime_as_timet_with_zone(t, zone ? zone : icaltimezone_get_utc_timezone());
}

// The key of an instance that a series' rule made: in the zone of the
// series' start, which the rule's times may not carry.
qint64 seriesKey(icaltimetype t, icaltimetype start) {
    const icaltimezone* zone = icaltime_get_timezone(start);
    if (!icaltime_get_timezone(t) && zone && !t.is_date) t = icaltime_set_timezone(&t, zone);
    return ruleKey(t);
}

// Where a rule's iteration starts for an instant given by key, in the
// series' own zone.
icaltimetype iterationStart(qint64 key, icaltimetype start) {
    const icaltimezone* zone = icaltime_get_timezone(start);
    if (start.is_date || !zone) return icaltime_from_timet_with_zone(key, start.is_date, nullptr);
    return icaltime_from_timet_with_zone(key, 0, zone);
}

// The inverse of `ruleKey` in the form of the series' own start.
icaltimetype fromRuleKey(qint64 key, icaltimetype like) {
    const icaltimezone* zone = icaltime_get_timezone(like);
    if (like.is_date) return icaltime_from_timet_with_zone(key, 1, nullptr);
    if (!zone) return icaltime_from_timet_with_zone(key, 0, nullptr);
    return icaltime_from_timet_with_zone(key, 0, icaltimezone_get_utc_timezone());
}

// A date-time property's value with the zone its TZID names.
icaltimetype propertyTime(icalproperty* property, icalcomponent* root) {
    icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(property));
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (tzid && !t.is_date) {
        const char* name = icalparameter_get_tzid(tzid);
        icaltimezone* zone = root ? icalcomponent_get_timezone(root, name) : nullptr;
        if (!zone) zone = icaltimezone_get_builtin_timezone(name);
        if (zone) t = icaltime_set_timezone(&t, zone);
    }
    return t;
}

bool isSeries(icalcomponent* event) {
    return icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
           icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
}

bool isOverride(icalcomponent* event) {
    return icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
}

// The length of an event: its end, else its duration, else a day for a date
// and nothing for a time.
struct Span {
    QDateTime start;
    QDateTime end;
};

Span spanOf(icalcomponent* event, const QDateTime& start, bool allDay) {
    icaltimetype dtstart = icalcomponent_get_dtstart(event);
    icalproperty* dtendProperty = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY);
    icalproperty* durationProperty =
        icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY);
    const QDateTime masterStart = toDateTime(dtstart);
    if (dtendProperty) {
        const QDateTime masterEnd = toDateTime(icalcomponent_get_dtend(event));
        if (allDay) return {start, start.addDays(masterStart.date().daysTo(masterEnd.date()))};
        return {start, start.addSecs(masterStart.secsTo(masterEnd))};
    }
    if (durationProperty) {
        const int seconds = icaldurationtype_as_int(icalproperty_get_duration(durationProperty));
        if (allDay) return {start, start.addDays(seconds / 86400)};
        return {start, start.addSecs(seconds)};
    }
    return {start, allDay ? start.addDays(1) : start};
}

bool overlaps(const Span& span, const QDateTime& from, const QDateTime& to) {
    if (span.start == span.end) return span.start >= from && span.start < to;
    return span.start < to && span.end > from;
}

QString eventIdOf(const QString& calendarId, const QString& uid, std::optional<qint64> occurrence) {
    QString id = calendarId + "/" + uid;
    if (occurrence) id += kOccurrenceMark + QString::number(*occurrence);
    return id;
}

void touch(icalcomponent* event) {
    const icaltimetype now = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    for (icalproperty_kind kind : {ICAL_DTSTAMP_PROPERTY, ICAL_LASTMODIFIED_PROPERTY}) {
        while (icalproperty* p = icalcomponent_get_first_property(event, kind)) {
            icalcomponent_remove_property(event, p);
            icalproperty_free(p);
        }
    }
    icalcomponent_add_property(event, icalproperty_new_dtstamp(now));
    icalcomponent_add_property(event, icalproperty_new_lastmodified(now));
    icalproperty* sequence = icalcomponent_get_first_property(event, ICAL_SEQUENCE_PROPERTY);
    if (sequence) icalproperty_set_sequence(sequence, icalproperty_get_sequence(sequence) + 1);
}

void removeAll(icalcomponent* event, icalproperty_kind kind) {
    while (icalproperty* p = icalcomponent_get_first_property(event, kind)) {
        icalcomponent_remove_property(event, p);
        icalproperty_free(p);
    }
}

void apply(icalcomponent* event, const StoreEventChange& change) {
    icalcomponent_set_summary(event, change.title.toUtf8().constData());
    removeAll(event, ICAL_DTSTART_PROPERTY);
    removeAll(event, ICAL_DTEND_PROPERTY);
    removeAll(event, ICAL_DURATION_PROPERTY);
    icalcomponent_add_property(event,
                               icalproperty_new_dtstart(toIcal(change.start, change.allDay)));
    icalcomponent_add_property(event, icalproperty_new_dtend(toIcal(change.end, change.allDay)));
    touch(event);
}

icalcomponent* newCalendar() {
    icalcomponent* root = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(root, icalproperty_new_version("2.0"));
    icalcomponent_add_property(root, icalproperty_new_prodid("-//Brimlet//Brimlet//PL"));
    return root;
}

QString readSmallText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(4096)).trimmed();
}

}  // namespace

struct IcsCalendarFolder::File {
    QDateTime modified;
    qint64 size = -1;
    Component root;
};

struct IcsCalendarFolder::Calendar {
    StoreCalendar info;
    QString dir;
    std::map<QString, File> files;  // by file name
};

// Where an event of the store lives: its file and component, and for one
// occurrence of a series the key of that occurrence.
struct IcsCalendarFolder::EventRef {
    Calendar* calendar = nullptr;
    QString fileName;
    icalcomponent* master = nullptr;
    std::optional<qint64> occurrence;
    QString uid;
};

IcsCalendarFolder::IcsCalendarFolder(QString root) : m_root(std::move(root)) {
    icalerror_set_errors_are_fatal(0);
}

IcsCalendarFolder::~IcsCalendarFolder() {
    qDeleteAll(m_calendars);
}

void IcsCalendarFolder::ensurePersonalCalendar() {
    QDir root(m_root);
    if (root.exists() && !root.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) return;
    const QString dir = m_root + "/" + kPersonalId;
    if (!QDir().mkpath(dir)) {
        qCWarning(lcPlatform).noquote() << "Brimlet kalendarz: nie można utworzyć" << dir;
        return;
    }
    writeFileAtomically(dir + "/displayname", QByteArray("Kalendarz\n"));
    writeFileAtomically(dir + "/color", kDefaultColor.name().toUtf8() + "\n");
}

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
                          color.isValid() ? color : kDefaultColor,
                          QFileInfo(calendar->dir).isWritable()};
        readCalendarFiles(*calendar);
    }
}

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
        if (info.size() > kMaxFileBytes) {
            qCWarning(lcPlatform).noquote()
                << "Brimlet kalendarz: pominięto zbyt duży plik" << info.filePath();
        } else if (QFile file(info.filePath()); file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.read(kMaxFileBytes);
            entry.root.reset(icalparser_parse_string(bytes.constData()));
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

CalendarStore::Calendars IcsCalendarFolder::calendars() {
    scan();
    CalendarStore::Calendars result;
    for (const QString& id : m_order) result.all << m_calendars.value(id)->info;
    if (Calendar* personal = calendar(kPersonalId); personal && personal->info.writable)
        result.defaultId = personal->info.id;
    return result;
}

QList<StoreEvent> IcsCalendarFolder::events(const QDateTime& from, const QDateTime& to) {
    scan();
    QList<StoreEvent> out;
    for (const QString& id : m_order) {
        const Calendar& calendar = *m_calendars.value(id);
        for (const auto& [name, file] : calendar.files)
            if (file.root) expand(calendar, file.root.get(), from, to, out);
    }
    return out;
}

void IcsCalendarFolder::expand(const Calendar& calendar, icalcomponent* root, const QDateTime& from,
                               const QDateTime& to, QList<StoreEvent>& out) const {
    // Occurrences changed on their own, by series and occurrence key.
    std::map<std::pair<QString, qint64>, icalcomponent*> overrides;
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        if (isOverride(e))
            overrides[{
                text(icalcomponent_get_uid(e)),
                ruleKey(propertyTime(
                    icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY), root))}] = e;

    auto emitOne = [&](icalcomponent* e, const QDateTime& start, bool allDay,
                       std::optional<qint64> occurrence) {
        if (icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED) return;
        const Span span = spanOf(e, start, allDay);
        if (!span.start.isValid() || !overlaps(span, from, to)) return;
        const QString uid = text(icalcomponent_get_uid(e));
        StoreEvent event;
        event.eventId = eventIdOf(calendar.info.id, uid, occurrence);
        event.itemId = uid;
        if (icalcomponent_get_first_property(e, ICAL_SUMMARY_PROPERTY))
            event.title = text(icalcomponent_get_summary(e));
        event.start = span.start;
        event.end = span.end;
        event.allDay = allDay;
        event.calendarId = calendar.info.id;
        event.color = calendar.info.color;
        out << event;
    };

    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        const icaltimetype dtstart = icalcomponent_get_dtstart(e);
        if (icaltime_is_null_time(dtstart)) continue;
        const bool allDay = dtstart.is_date;
        const QString uid = text(icalcomponent_get_uid(e));
        if (isOverride(e)) {
            const qint64 key = ruleKey(propertyTime(
                icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY), root));
            emitOne(e, toDateTime(dtstart), allDay, key);
            continue;
        }
        if (!isSeries(e)) {
            emitOne(e, toDateTime(dtstart), allDay, std::nullopt);
            continue;
        }
        // A series: its start, its rules' and extra dates' instances, less
        // the excluded ones and those changed on their own. Instances are
        // compared by rule key; the window is widened by two days since
        // keys of floating times are off by the zone's offset.
        const qint64 windowEnd = to.toSecsSinceEpoch() + 2 * 86400;
        const qint64 windowStart =
            from.toSecsSinceEpoch() - 2 * 86400 -
            std::max<qint64>(
                0, toDateTime(dtstart).secsTo(spanOf(e, toDateTime(dtstart), allDay).end));
        std::vector<qint64> keys{ruleKey(dtstart)};
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_RRULE_PROPERTY)) {
            icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(p), dtstart);
            if (!it) continue;
            icalrecur_iterator_set_start(it, iterationStart(windowStart, dtstart));
            for (int step = 0; step < kMaxRuleSteps; ++step) {
                const icaltimetype next = icalrecur_iterator_next(it);
                if (icaltime_is_null_time(next)) break;
                const qint64 key = seriesKey(next, dtstart);
                if (key >= windowEnd) break;
                if (key >= windowStart) keys.push_back(key);
            }
            icalrecur_iterator_free(it);
        }
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            if (!icaltime_is_null_time(rdate.time)) keys.push_back(ruleKey(propertyTime(p, root)));
        }
        std::vector<qint64> excluded;
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY))
            excluded.push_back(ruleKey(propertyTime(p, root)));
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (qint64 key : keys) {
            if (std::find(excluded.begin(), excluded.end(), key) != excluded.end()) continue;
            if (overrides.count({uid, key})) continue;
            emitOne(e, toDateTime(fromRuleKey(key, dtstart)), allDay, key);
        }
    }
}

std::optional<IcsCalendarFolder::EventRef> IcsCalendarFolder::find(const QString& eventId) {
    const qsizetype slash = eventId.indexOf('/');
    if (slash < 0) return std::nullopt;
    scan();
    Calendar* cal = calendar(eventId.left(slash));
    if (!cal) return std::nullopt;
    QString uid = eventId.mid(slash + 1);
    std::optional<qint64> occurrence;
    if (const qsizetype mark = uid.lastIndexOf(kOccurrenceMark); mark >= 0) {
        bool ok = false;
        occurrence = uid.mid(mark + 1).toLongLong(&ok);
        if (!ok) return std::nullopt;
        uid.truncate(mark);
    }
    for (auto& [name, file] : cal->files) {
        icalcomponent* root = file.root.get();
        if (!root) continue;
        for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
            if (!isOverride(e) && text(icalcomponent_get_uid(e)) == uid)
                return EventRef{cal, name, e, occurrence, uid};
    }
    return std::nullopt;
}

std::optional<StoreEvent> IcsCalendarFolder::event(const QString& eventId) {
    const std::optional<EventRef> ref = find(eventId);
    if (!ref) return std::nullopt;
    const icaltimetype dtstart = icalcomponent_get_dtstart(ref->master);
    QDateTime start = toDateTime(dtstart);
    if (ref->occurrence) start = toDateTime(fromRuleKey(*ref->occurrence, dtstart));
    // Looked up through a day's range, so that a changed or excluded
    // occurrence answers as the range query does.
    const QDateTime from = start.addDays(-1);
    QList<StoreEvent> found;
    expand(*ref->calendar, ref->calendar->files.at(ref->fileName).root.get(), from,
           start.addDays(400), found);
    for (const StoreEvent& event : found)
        if (event.eventId == eventId) return event;
    return std::nullopt;
}

std::optional<QString> IcsCalendarFolder::write(Calendar& calendar, const QString& fileName,
                                                icalcomponent* root) {
    char* ical = icalcomponent_as_ical_string_r(root);
    const QByteArray bytes(ical);
    free(ical);
    const QString path = calendar.dir + "/" + fileName;
    if (auto error = writeFileAtomically(path, bytes)) return error;
    File& file = calendar.files[fileName];
    const QFileInfo info(path);
    file.modified = info.lastModified();
    file.size = info.size();
    if (file.root.get() != root) file.root.reset(root);
    return std::nullopt;
}

std::optional<QString> IcsCalendarFolder::removeFile(Calendar& calendar, const QString& fileName) {
    QFile file(calendar.dir + "/" + fileName);
    if (!file.remove()) return file.errorString();
    calendar.files.erase(fileName);
    return std::nullopt;
}

CalendarStore::SaveResult IcsCalendarFolder::create(Calendar& calendar,
                                                    const StoreEventChange& change,
                                                    const QString& uid) {
    Component root(newCalendar());
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_set_uid(event, uid.toUtf8().constData());
    apply(event, change);
    icalcomponent_add_component(root.get(), event);
    // Never over another program's file: a taken name gets a fresh one.
    QString fileName = uid + ".ics";
    if (QFileInfo::exists(calendar.dir + "/" + fileName))
        fileName = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + ".ics";
    icalcomponent* raw = root.release();
    if (auto error = write(calendar, fileName, raw)) {
        icalcomponent_free(raw);
        return CalendarStore::Failure{*error};
    }
    return StoreEvent{eventIdOf(calendar.info.id, uid, std::nullopt),
                      uid,
                      change.title,
                      change.start,
                      change.end,
                      change.allDay,
                      calendar.info.id,
                      calendar.info.color};
}

CalendarStore::SaveResult IcsCalendarFolder::move(const EventRef& ref, Calendar& target,
                                                  const StoreEventChange& change) {
    if (ref.occurrence)
        return CalendarStore::Failure{
            "jednego wystąpienia powtarzanego wydarzenia nie można przenieść do innego "
            "kalendarza"};
    CalendarStore::SaveResult created = create(target, change, ref.uid);
    if (!std::holds_alternative<StoreEvent>(created)) return created;
    if (auto error = remove(eventIdOf(ref.calendar->info.id, ref.uid, std::nullopt)))
        return CalendarStore::Failure{error->message};
    return created;
}

CalendarStore::SaveResult IcsCalendarFolder::save(const StoreEventChange& change) {
    scan();
    Calendar* target = calendar(change.calendarId);
    if (!target) return CalendarStore::NoSuchCalendar{};
    if (!target->info.writable)
        return CalendarStore::Failure{"kalendarz „" + target->info.title +
                                      "” jest tylko do odczytu"};
    if (!change.eventId)
        return create(*target, change,
                      QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    const std::optional<EventRef> ref = find(*change.eventId);
    if (!ref) return CalendarStore::NoSuchEvent{};
    if (ref->calendar != target) return move(*ref, *target, change);
    if (!ref->calendar->info.writable)
        return CalendarStore::Failure{"kalendarz „" + ref->calendar->info.title +
                                      "” jest tylko do odczytu"};
    icalcomponent* root = ref->calendar->files.at(ref->fileName).root.get();
    icalcomponent* edited = ref->master;
    if (ref->occurrence) {
        const icaltimetype rid =
            fromRuleKey(*ref->occurrence, icalcomponent_get_dtstart(ref->master));
        edited = nullptr;
        for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
            if (isOverride(e) && text(icalcomponent_get_uid(e)) == ref->uid &&
                ruleKey(propertyTime(
                    icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY), root)) ==
                    *ref->occurrence)
                edited = e;
        if (!edited) {
            edited = icalcomponent_new_clone(ref->master);
            for (icalproperty_kind kind :
                 {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY})
                removeAll(edited, kind);
            icalcomponent_add_property(edited, icalproperty_new_recurrenceid(rid));
            icalcomponent_add_component(root, edited);
        }
    }
    apply(edited, change);
    if (auto error = write(*ref->calendar, ref->fileName, root)) {
        // What is in memory no longer matches the file: read it again.
        ref->calendar->files.erase(ref->fileName);
        return CalendarStore::Failure{*error};
    }
    return StoreEvent{
        *change.eventId, ref->uid,      change.title,           change.start,
        change.end,      change.allDay, ref->calendar->info.id, ref->calendar->info.color};
}

CalendarStore::RemoveResult IcsCalendarFolder::remove(const QString& eventId) {
    const std::optional<EventRef> ref = find(eventId);
    if (!ref) return CalendarStore::Failure{"nie ma już tego wydarzenia"};
    Calendar& cal = *ref->calendar;
    if (!cal.info.writable)
        return CalendarStore::Failure{"kalendarz „" + cal.info.title + "” jest tylko do odczytu"};
    icalcomponent* root = cal.files.at(ref->fileName).root.get();
    // The occurrence's own changes go; the series gains an exclusion.
    std::vector<icalcomponent*> gone;
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        if (text(icalcomponent_get_uid(e)) != ref->uid) continue;
        if (!ref->occurrence) {
            gone.push_back(e);
        } else if (isOverride(e) && ruleKey(propertyTime(icalcomponent_get_first_property(
                                                             e, ICAL_RECURRENCEID_PROPERTY),
                                                         root)) == *ref->occurrence) {
            gone.push_back(e);
        }
    }
    for (icalcomponent* e : gone) {
        icalcomponent_remove_component(root, e);
        icalcomponent_free(e);
    }
    if (ref->occurrence) {
        const icaltimetype dtstart = icalcomponent_get_dtstart(ref->master);
        icalcomponent_add_property(ref->master,
                                   icalproperty_new_exdate(fromRuleKey(*ref->occurrence, dtstart)));
        touch(ref->master);
    }
    std::optional<QString> error;
    if (!icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT))
        error = removeFile(cal, ref->fileName);
    else
        error = write(cal, ref->fileName, root);
    if (error) {
        cal.files.erase(ref->fileName);
        return CalendarStore::Failure{*error};
    }
    return std::nullopt;
}

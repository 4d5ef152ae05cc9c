#include "platform/linux/IcalEvents.h"

#include <libical/ical.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// Instances one rule may step through in a query; a rule that would need
// more (a filter that matches once a year on a rule of every second, say) is
// cut short instead of stalling the queue.
constexpr int kMaxRuleSteps = 20000;
constexpr char kOccurrenceMark = '\n';

QString text(const char* value) {
    return value ? QString::fromUtf8(value) : QString();
}

// A time of the file read in the zone it names: UTC, a zone of the file or
// of the system's zone database, or floating (the local wall clock).
QDateTime toDateTime(icaltimetype t, const LocalZone& local) {
    if (icaltime_is_null_time(t)) return {};
    const QDate date(t.year, t.month, t.day);
    if (t.is_date) return local.at(date, QTime(0, 0));
    const icaltimezone* zone = icaltime_get_timezone(t);
    if (!zone && !icaltime_is_utc(t)) return local.at(date, QTime(t.hour, t.minute, t.second));
    return local.fromSecs(icaltime_as_timet_with_zone(t, zone));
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
        // The calendar server names the zones of the database by a TZID
        // with its prefix ("/freeassociation.sourceforge.net/Europe/Warsaw").
        if (!zone) zone = icaltimezone_get_builtin_timezone_from_tzid(name);
        if (!zone) zone = icaltimezone_get_builtin_timezone(name);
        if (zone) t = icaltime_set_timezone(&t, zone);
    }
    return t;
}

// Whether a series' keys are clock times read as UTC (dates and floating
// times) rather than instants.
bool floatingKeys(icaltimetype start) {
    return !icaltime_get_timezone(start);
}

// The key of an instant among a series' keys.
qint64 keyOf(const QDateTime& when, bool floating, const LocalZone& zone) {
    if (!floating) return when.toSecsSinceEpoch();
    const QDateTime local = zone.in(when);
    return QDateTime(local.date(), local.time(), Qt::UTC).toSecsSinceEpoch();
}

// The calendar day of a series' keys, in the user's zone; the bounds of the
// last day found are kept, as a dense series has many keys a day.
class DayOfKey {
public:
    DayOfKey(bool floating, const LocalZone& zone) : m_floating(floating), m_zone(zone) {}

    QDate operator()(qint64 key) {
        if (m_floating) return QDateTime::fromSecsSinceEpoch(key, Qt::UTC).date();
        if (key < m_begin || key >= m_end) {
            m_day = m_zone.fromSecs(key).date();
            m_begin = m_zone.startOf(m_day).toSecsSinceEpoch();
            m_end = m_zone.startOf(m_day.addDays(1)).toSecsSinceEpoch();
        }
        return m_day;
    }

private:
    bool m_floating;
    const LocalZone& m_zone;
    QDate m_day;
    qint64 m_begin = 0;
    qint64 m_end = 0;
};

bool hasByParts(const icalrecurrencetype& rule) {
    for (const short* part :
         {rule.by_second, rule.by_minute, rule.by_hour, rule.by_day, rule.by_month_day,
          rule.by_year_day, rule.by_week_no, rule.by_month, rule.by_set_pos})
        if (part[0] != ICAL_RECURRENCE_ARRAY_MAX) return true;
    return false;
}

// Clock seconds of one step of a rule that steps evenly (up to weekly),
// else 0.
qint64 evenStep(const icalrecurrencetype& rule, icaltimetype start) {
    qint64 unit = 0;
    switch (rule.freq) {
        case ICAL_SECONDLY_RECURRENCE:
            unit = 1;
            break;
        case ICAL_MINUTELY_RECURRENCE:
            unit = 60;
            break;
        case ICAL_HOURLY_RECURRENCE:
            unit = 3600;
            break;
        case ICAL_DAILY_RECURRENCE:
            unit = 86400;
            break;
        case ICAL_WEEKLY_RECURRENCE:
            unit = 7 * 86400;
            break;
        default:
            return 0;
    }
    if (start.is_date && unit < 86400) return 0;
    return unit * std::max<qint64>(1, rule.interval);
}

bool subDaily(const icalrecurrencetype& rule) {
    return rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE ||
           rule.freq == ICAL_HOURLY_RECURRENCE;
}

struct RuleIterator {
    icalrecur_iterator* it = nullptr;
    // It was entered near the asked key, not at the series' start.
    bool entered = false;
};

// An iterator of a rule's instances from the key `cursor` on. libical can
// enter a rule there itself except with a COUNT, and for rules shorter than
// a day it loses the INTERVAL's phase; those are moved on by whole steps of
// the clock instead, which keeps both the phase and, without BY parts, the
// count. A counted rule with BY parts starts at the series' start.
RuleIterator ruleIterator(icalrecurrencetype rule, icaltimetype start, qint64 cursor) {
    const qint64 step = evenStep(rule, start);
    const bool counted = rule.count > 0;
    if (step > 0 && (counted ? !hasByParts(rule) : subDaily(rule))) {
        // Both read as UTC: the clock distance in the series' own zone. One
        // step is kept in hand so that the moved start, which the iterator
        // returns first, lies before the cursor.
        const qint64 distance =
            icaltime_as_timet(iterationStart(cursor, start)) - icaltime_as_timet(start);
        const qint64 steps = distance / step - 1;
        if (steps > 0) {
            if (counted) {
                if (steps >= rule.count) return {};
                rule.count -= int(steps);
            }
            const qint64 seconds = steps * step;
            icaltime_adjust(&start, int(seconds / 86400), 0, 0, int(seconds % 86400));
        }
        return {icalrecur_iterator_new(rule, start), true};
    }
    icalrecur_iterator* it = icalrecur_iterator_new(rule, start);
    if (!it) return {};
    // Entered before its start, libical takes the slow path at every step.
    if (cursor <= ruleKey(start)) return {it, true};
    const bool entered = icalrecur_iterator_set_start(it, iterationStart(cursor, start)) != 0;
    return {it, entered};
}

// The keys of a rule's instances in [from, to) that `inWindow` takes, at
// most kPerEventDay on one day and kPerEvent in all. A full day is stepped
// over: a rule shorter than a day is entered again at the next day's start.
void collectRuleKeys(const icalrecurrencetype& rule, icaltimetype start, qint64 from, qint64 to,
                     const std::function<bool(qint64)>& inWindow, const LocalZone& zone,
                     OccurrenceBudget& budget, std::vector<qint64>& keys) {
    const bool floating = floatingKeys(start);
    DayOfKey dayOfKey(floating, zone);
    int stepsLeft = kMaxRuleSteps;
    int taken = 0;
    QDate day;
    int onDay = 0;
    for (qint64 cursor = from; cursor < to;) {
        const RuleIterator iterator = ruleIterator(rule, start, cursor);
        if (!iterator.it) return;
        std::optional<qint64> reenter;
        bool ended = false;
        while (!ended && !reenter) {
            if (stepsLeft == 0 || budget.stepsLeft == 0) {
                budget.cut = true;
                break;
            }
            --stepsLeft;
            --budget.stepsLeft;
            const icaltimetype next = icalrecur_iterator_next(iterator.it);
            if (icaltime_is_null_time(next)) break;
            const qint64 key = seriesKey(next, start);
            if (key >= to) break;
            if (key < cursor || !inWindow(key)) continue;
            if (const QDate keyDay = dayOfKey(key); keyDay != day) {
                day = keyDay;
                onDay = 0;
            }
            if (onDay == OccurrenceBudget::kPerEventDay) {
                if (iterator.entered && subDaily(rule))
                    reenter = keyOf(zone.startOf(day.addDays(1)), floating, zone);
                continue;
            }
            ++onDay;
            keys.push_back(key);
            ended = ++taken == OccurrenceBudget::kPerEvent;
        }
        icalrecur_iterator_free(iterator.it);
        if (!reenter) return;
        cursor = *reenter;
    }
}

bool isSeries(icalcomponent* event) {
    return icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
           icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
}

bool isOverride(icalcomponent* event) {
    return icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
}

// The length of an event: its end, else its duration, else a day for a date
// and nothing for a time; whole days for a date.
struct Length {
    bool inDays = false;
    qint64 amount = 0;
};

Length lengthOf(icalcomponent* event, bool allDay, const LocalZone& zone) {
    icalproperty* dtendProperty = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY);
    icalproperty* durationProperty =
        icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY);
    const QDateTime masterStart = toDateTime(icalcomponent_get_dtstart(event), zone);
    if (dtendProperty) {
        const QDateTime masterEnd = toDateTime(icalcomponent_get_dtend(event), zone);
        if (allDay) return {true, masterStart.date().daysTo(masterEnd.date())};
        return {false, masterStart.secsTo(masterEnd)};
    }
    if (durationProperty) {
        const int seconds = icaldurationtype_as_int(icalproperty_get_duration(durationProperty));
        if (allDay) return {true, seconds / 86400};
        return {false, seconds};
    }
    return {allDay, allDay ? 1 : 0};
}

struct Span {
    QDateTime start;
    QDateTime end;
};

Span spanFrom(const QDateTime& start, const Length& length) {
    return {start, length.inDays ? start.addDays(length.amount) : start.addSecs(length.amount)};
}

// Instants in milliseconds since 1970.
bool overlaps(qint64 start, qint64 end, qint64 from, qint64 to) {
    if (start == end) return start >= from && start < to;
    return start < to && end > from;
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

// The key of an occurrence changed on its own.
qint64 overrideKey(icalcomponent* event, icalcomponent* root) {
    return ruleKey(
        propertyTime(icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY), root));
}

}  // namespace

LocalZone::LocalZone() : m_zone(QTimeZone::systemTimeZone()) {
    // The same zone gives the same offsets in winter and in summer.
    for (int month : {1, 7}) {
        const QDateTime when(QDate(2026, month, 15), QTime(12, 0), Qt::UTC);
        if (!m_zone.isValid() || m_zone.offsetFromUtc(when) != when.toLocalTime().offsetFromUtc())
            m_zone = QTimeZone();
    }
}

QDateTime LocalZone::at(QDate date, QTime time) const {
    return m_zone.isValid() ? QDateTime(date, time, m_zone) : QDateTime(date, time);
}

QDateTime LocalZone::fromSecs(qint64 seconds) const {
    return m_zone.isValid() ? QDateTime::fromSecsSinceEpoch(seconds, m_zone)
                            : QDateTime::fromSecsSinceEpoch(seconds);
}

QDateTime LocalZone::in(const QDateTime& when) const {
    return m_zone.isValid() ? when.toTimeZone(m_zone) : when.toLocalTime();
}

QDateTime LocalZone::startOf(QDate day) const {
    return m_zone.isValid() ? day.startOfDay(m_zone) : day.startOfDay();
}

QString EventKey::toId() const {
    QString id = calendarId + "/" + uid;
    if (occurrence) id += kOccurrenceMark + QString::number(*occurrence);
    return id;
}

std::optional<EventKey> EventKey::fromId(const QString& eventId) {
    const qsizetype slash = eventId.indexOf('/');
    if (slash < 0) return std::nullopt;
    EventKey key{eventId.left(slash), eventId.mid(slash + 1), std::nullopt};
    if (const qsizetype mark = key.uid.lastIndexOf(kOccurrenceMark); mark >= 0) {
        bool ok = false;
        key.occurrence = key.uid.mid(mark + 1).toLongLong(&ok);
        if (!ok) return std::nullopt;
        key.uid.truncate(mark);
    }
    return key;
}

void appendOccurrences(const StoreCalendar& calendar, icalcomponent* root, const QDateTime& from,
                       const QDateTime& to, QList<StoreEvent>& out, OccurrenceBudget& budget) {
    const LocalZone& zone = budget.zone;
    // Compared with every instance; a time in Qt::LocalTime is worked out
    // anew at each comparison.
    const qint64 fromMs = from.toMSecsSinceEpoch();
    const qint64 toMs = to.toMSecsSinceEpoch();
    // Occurrences changed on their own, by series and occurrence key.
    std::map<std::pair<QString, qint64>, icalcomponent*> overrides;
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        if (isOverride(e)) overrides[{text(icalcomponent_get_uid(e)), overrideKey(e, root)}] = e;

    // Whether the occurrence was taken.
    auto emitOne = [&](icalcomponent* e, const QDateTime& start, bool allDay, const Length& length,
                       std::optional<qint64> occurrence) {
        if (icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED) return false;
        const Span span = spanFrom(start, length);
        if (!span.start.isValid() ||
            !overlaps(span.start.toMSecsSinceEpoch(), span.end.toMSecsSinceEpoch(), fromMs, toMs))
            return false;
        if (budget.instancesLeft == 0) {
            budget.cut = true;
            return false;
        }
        --budget.instancesLeft;
        const QString uid = text(icalcomponent_get_uid(e));
        StoreEvent event;
        event.eventId = EventKey{calendar.id, uid, occurrence}.toId();
        event.itemId = uid;
        if (icalcomponent_get_first_property(e, ICAL_SUMMARY_PROPERTY))
            event.title = text(icalcomponent_get_summary(e));
        event.start = span.start;
        event.end = span.end;
        event.allDay = allDay;
        event.calendarId = calendar.id;
        event.color = calendar.color;
        out << event;
        return true;
    };

    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        if (budget.instancesLeft == 0) {
            budget.cut = true;
            return;
        }
        const icaltimetype dtstart = icalcomponent_get_dtstart(e);
        if (icaltime_is_null_time(dtstart)) continue;
        const bool allDay = dtstart.is_date;
        const QString uid = text(icalcomponent_get_uid(e));
        if (isOverride(e)) {
            emitOne(e, toDateTime(dtstart, zone), allDay, lengthOf(e, allDay, zone),
                    overrideKey(e, root));
            continue;
        }
        if (!isSeries(e)) {
            emitOne(e, toDateTime(dtstart, zone), allDay, lengthOf(e, allDay, zone), std::nullopt);
            continue;
        }
        // A series: its start, its rules' and extra dates' instances, less
        // the excluded ones and those changed on their own. Instances are
        // compared by rule key; the window reaches back by the event's
        // length, for clock times an hour more for a change of summer time.
        const bool floating = floatingKeys(dtstart);
        const QDateTime seriesStart = toDateTime(dtstart, zone);
        const Length length = lengthOf(e, allDay, zone);
        const qint64 reach =
            std::max<qint64>(0, seriesStart.secsTo(spanFrom(seriesStart, length).end));
        const qint64 windowStart = keyOf(from, floating, zone) - reach - (floating ? 3600 : 0);
        const qint64 windowEnd = keyOf(to, floating, zone);
        // Asked at every step of a rule. A zoned instance of clock seconds
        // is its key on, in plain numbers.
        const auto inWindow = [&](qint64 key) {
            if (!floating && !length.inDays)
                return overlaps(key * 1000, (key + length.amount) * 1000, fromMs, toMs);
            const Span span = spanFrom(toDateTime(fromRuleKey(key, dtstart), zone), length);
            return overlaps(span.start.toMSecsSinceEpoch(), span.end.toMSecsSinceEpoch(), fromMs,
                            toMs);
        };
        // Read before expanding: the component's own walk over its
        // properties is shared by every reader of them.
        std::vector<icalrecurrencetype> rules;
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_RRULE_PROPERTY))
            rules.push_back(icalproperty_get_rrule(p));
        std::vector<qint64> keys{ruleKey(dtstart)};
        for (const icalrecurrencetype& rule : rules)
            collectRuleKeys(rule, dtstart, windowStart, windowEnd, inWindow, zone, budget, keys);
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            if (icaltime_is_null_time(rdate.time)) continue;
            // A day either way: the date may be read in another zone.
            const qint64 key = ruleKey(propertyTime(p, root));
            if (key >= windowStart - 86400 && key < windowEnd + 86400) keys.push_back(key);
        }
        std::vector<qint64> excluded;
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY))
            excluded.push_back(ruleKey(propertyTime(p, root)));
        std::sort(excluded.begin(), excluded.end());
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        int taken = 0;
        DayOfKey dayOfKey(floating, zone);
        QDate day;
        int onDay = 0;
        for (qint64 key : keys) {
            if (taken == OccurrenceBudget::kPerEvent || budget.instancesLeft == 0) break;
            if (std::binary_search(excluded.begin(), excluded.end(), key)) continue;
            if (overrides.count({uid, key})) continue;
            // Several rules and extra dates together keep the day's bound.
            if (const QDate keyDay = dayOfKey(key); keyDay != day) {
                day = keyDay;
                onDay = 0;
            }
            if (onDay == OccurrenceBudget::kPerEventDay) continue;
            if (emitOne(e, toDateTime(fromRuleKey(key, dtstart), zone), allDay, length, key)) {
                ++taken;
                ++onDay;
            }
        }
    }
}

std::optional<StoreEvent> findOccurrence(const StoreCalendar& calendar, icalcomponent* root,
                                         const EventKey& key) {
    icalcomponent* master = masterEvent(root, key.uid);
    if (!master) return std::nullopt;
    const icaltimetype dtstart = icalcomponent_get_dtstart(master);
    OccurrenceBudget budget;
    QDateTime start = toDateTime(dtstart, budget.zone);
    if (key.occurrence) start = toDateTime(fromRuleKey(*key.occurrence, dtstart), budget.zone);
    // Looked up through a day's range, so that a changed or excluded
    // occurrence answers as the range query does.
    QList<StoreEvent> found;
    appendOccurrences(calendar, root, start.addDays(-1), start.addDays(400), found, budget);
    const QString eventId = key.toId();
    for (const StoreEvent& event : found)
        if (event.eventId == eventId) return event;
    return std::nullopt;
}

icalcomponent* masterEvent(icalcomponent* root, const QString& uid) {
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        if (!isOverride(e) && text(icalcomponent_get_uid(e)) == uid) return e;
    return nullptr;
}

icalcomponent* editedEvent(icalcomponent* root, icalcomponent* master, const EventKey& key) {
    if (!key.occurrence) return master;
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        if (isOverride(e) && text(icalcomponent_get_uid(e)) == key.uid &&
            overrideKey(e, root) == *key.occurrence)
            return e;
    icalcomponent* edited = icalcomponent_new_clone(master);
    for (icalproperty_kind kind : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY})
        removeAll(edited, kind);
    icalcomponent_add_property(edited, icalproperty_new_recurrenceid(fromRuleKey(
                                           *key.occurrence, icalcomponent_get_dtstart(master))));
    icalcomponent_add_component(root, edited);
    return edited;
}

std::optional<QString> recurrenceIdText(icalcomponent* master, const EventKey& key) {
    if (!key.occurrence) return std::nullopt;
    return QString::fromUtf8(
        icaltime_as_ical_string(fromRuleKey(*key.occurrence, icalcomponent_get_dtstart(master))));
}

void excludeOccurrence(icalcomponent* root, icalcomponent* master, const EventKey& key) {
    std::vector<icalcomponent*> gone;
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        if (isOverride(e) && text(icalcomponent_get_uid(e)) == key.uid &&
            overrideKey(e, root) == *key.occurrence)
            gone.push_back(e);
    for (icalcomponent* e : gone) {
        icalcomponent_remove_component(root, e);
        icalcomponent_free(e);
    }
    icalcomponent_add_property(master, icalproperty_new_exdate(fromRuleKey(
                                           *key.occurrence, icalcomponent_get_dtstart(master))));
    touch(master);
}

icalcomponent* newEvent(const QString& uid, const StoreEventChange& change) {
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_set_uid(event, uid.toUtf8().constData());
    applyChange(event, change);
    return event;
}

void applyChange(icalcomponent* event, const StoreEventChange& change) {
    icalcomponent_set_summary(event, change.title.toUtf8().constData());
    removeAll(event, ICAL_DTSTART_PROPERTY);
    removeAll(event, ICAL_DTEND_PROPERTY);
    removeAll(event, ICAL_DURATION_PROPERTY);
    icalcomponent_add_property(event,
                               icalproperty_new_dtstart(toIcal(change.start, change.allDay)));
    icalcomponent_add_property(event, icalproperty_new_dtend(toIcal(change.end, change.allDay)));
    touch(event);
}

QStringList unknownZones(icalcomponent* root) {
    QStringList zones;
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_ANY_PROPERTY)) {
            icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
            const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
            if (!name || icalcomponent_get_timezone(root, name) ||
                icaltimezone_get_builtin_timezone_from_tzid(name) ||
                icaltimezone_get_builtin_timezone(name))
                continue;
            if (!zones.contains(text(name))) zones << text(name);
        }
    return zones;
}

icalcomponent* newCalendarRoot() {
    icalcomponent* root = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(root, icalproperty_new_version("2.0"));
    icalcomponent_add_property(root, icalproperty_new_prodid("-//Brimlet//Brimlet//PL"));
    return root;
}

QString readOnlyCalendarMessage(const StoreCalendar& calendar) {
    return "kalendarz „" + calendar.title + "” jest tylko do odczytu";
}

#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

#include "platform/CalendarStore.h"

struct icalcomponent_impl;

// Events kept as iCalendar components, shared by the stores that hold them
// (a folder of files, the desktop's calendar server). A root is a VCALENDAR
// with the events of one calendar: a series' master, its occurrences changed
// on their own (with a RECURRENCE-ID) and the zones they name.

// Where an event lives: its calendar, its UID and, for one occurrence of a
// series, the occurrence's key (its instant as `seconds since 1970`, read as
// the series' rule reads it).
struct EventKey {
    QString calendarId;
    QString uid;
    std::optional<qint64> occurrence;

    // "<calendar>/<uid>", plus a line break and the key for an occurrence.
    QString toId() const;
    static std::optional<EventKey> fromId(const QString& eventId);
};

// The user's zone, in which the times of events are given. Qt works out
// times in a QTimeZone itself; each reading of Qt::LocalTime asks the C
// library, which looks the zone file up on disk every time, and a query of
// dense series reads hundreds of thousands of times. Where Qt does not find
// the zone the C library uses (a zone file copied in place, with no name),
// the local time it is.
class LocalZone {
public:
    LocalZone();
    QDateTime at(QDate date, QTime time) const;
    QDateTime fromSecs(qint64 seconds) const;
    QDateTime in(const QDateTime& when) const;
    QDateTime startOf(QDate day) const;

private:
    QTimeZone m_zone;
};

// What one query may expand: a folder or server of hostile rules (every
// second since 1970, in a thousand files) would otherwise fill memory and
// keep a core busy. One budget is shared by all the roots of a query.
struct OccurrenceBudget {
    // Instances of one event on one calendar day: more than a day's agenda
    // can show; the rest of that day is skipped.
    static constexpr int kPerEventDay = 48;
    // Instances of one event in one query: a month of the densest days, and
    // the day before it, whose last events may run into it.
    static constexpr int kPerEvent = 32 * kPerEventDay;
    // Instances of one query, and the rule steps it may take to find them.
    static constexpr int kPerQuery = 10000;
    static constexpr int kQuerySteps = 400000;

    int instancesLeft = kPerQuery;
    int stepsLeft = kQuerySteps;
    // Some instances were left out for want of budget.
    bool cut = false;
    // Read once for the query.
    const LocalZone zone;
};

// The occurrences of the root's events that overlap [from, to), series
// expanded, cancelled ones left out, appended to `out`; each series at most
// kPerEventDay a day and kPerEvent in all, the earliest first, and no more
// than the budget has left.
void appendOccurrences(const StoreCalendar& calendar, icalcomponent_impl* root,
                       const QDateTime& from, const QDateTime& to, QList<StoreEvent>& out,
                       OccurrenceBudget& budget);
// The event or occurrence that `key` names among the root's events.
std::optional<StoreEvent> findOccurrence(const StoreCalendar& calendar, icalcomponent_impl* root,
                                         const EventKey& key);

// The event with this UID that is not an occurrence changed on its own.
icalcomponent_impl* masterEvent(icalcomponent_impl* root, const QString& uid);
// The component that a change of `key` edits: the master for a whole event;
// for an occurrence its own component, made from the master (without the
// series' rules) and added to the root when it has none yet.
icalcomponent_impl* editedEvent(icalcomponent_impl* root, icalcomponent_impl* master,
                                const EventKey& key);
// The RECURRENCE-ID of an occurrence in the form of the series' start.
std::optional<QString> recurrenceIdText(icalcomponent_impl* master, const EventKey& key);
// Drops an occurrence from the series: its own component goes, and the
// master excludes it.
void excludeOccurrence(icalcomponent_impl* root, icalcomponent_impl* master, const EventKey& key);

// A new VEVENT with this UID, or the title and times of `change` written into
// an event, stamped as modified now.
icalcomponent_impl* newEvent(const QString& uid, const StoreEventChange& change);
void applyChange(icalcomponent_impl* event, const StoreEventChange& change);
// The TZIDs that the root's events name and neither the root nor the zone
// database of the library knows.
QStringList unknownZones(icalcomponent_impl* root);

// An empty VCALENDAR of ours.
icalcomponent_impl* newCalendarRoot();

// What the stores answer alike (Polish, for the log).
inline const QColor kDefaultCalendarColor(0x42, 0xe0, 0x99);
inline constexpr char kEventGoneMessage[] = "nie ma już tego wydarzenia";
inline constexpr char kMoveOccurrenceMessage[] =
    "jednego wystąpienia powtarzanego wydarzenia nie można przenieść do innego kalendarza";
QString readOnlyCalendarMessage(const StoreCalendar& calendar);

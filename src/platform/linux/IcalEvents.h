#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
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

// Every occurrence of the root's events that overlaps [from, to), series
// expanded, cancelled ones left out, appended to `out`.
void appendOccurrences(const StoreCalendar& calendar, icalcomponent_impl* root,
                       const QDateTime& from, const QDateTime& to, QList<StoreEvent>& out);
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

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct StoreEvent;

// The notch's own reminder lead of single events, kept in the setting
// "calendar.notchLeads" as a compact JSON array; the calendar store never
// sees them. Nothing is kept in memory: every call reads or writes the
// setting. Main thread only.
namespace NotchLeads {

struct Entry {
    QString id;  // the event's item identifier
    QString title;
    double start = 0;  // seconds since 1970; an all-day event's day start
    // Minutes before `start`; for an all-day event the chosen lead minus 540,
    // so that it counts from 09:00.
    qint64 lead = 0;

    bool operator==(const Entry&) const = default;
};

// An entry this old when the list is written is dropped.
constexpr qint64 kKeepSeconds = 604800;
// An all-day event's reminders count from this many minutes after its start.
constexpr qint64 kAllDayOffset = 540;

// The stored list; an element that does not read is skipped.
QList<Entry> load();
// Writes the entries less those 7 days or more in the past.
void save(const QList<Entry>& entries);
// Drops every entry of that item identifier and writes the rest.
void remove(const QString& id);
// The lead of the first entry with the event's item identifier, or with its
// title and a start less than 1 s away.
std::optional<qint64> lead(const StoreEvent& event, const QList<Entry>& entries);

// The list as stored: members in the order id, title, start, lead.
QByteArray encode(const QList<Entry>& entries);
QList<Entry> decode(const QByteArray& bytes);

}  // namespace NotchLeads

#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

// One occurrence of an event in an agenda.
struct DayEvent {
    // The event's identifier followed by its start in seconds since 1970, so
    // that each occurrence of a repeating event has its own.
    QString id;
    QString title;
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    QColor color;
    // Finds the event again in the store for saving or deleting.
    std::optional<QString> eventID;
    bool editable = false;
    std::optional<QString> calendarID;
};

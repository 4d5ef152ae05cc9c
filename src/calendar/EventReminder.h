#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

// One due event reminder.
struct EventReminder {
    // The event's identifier, its start in whole seconds since 1970 and the
    // lead in minutes, joined by "|".
    QString id;
    QString title;
    QDateTime start;
    bool allDay = false;
    QColor color;

    bool operator==(const EventReminder&) const = default;
};

#pragma once

#include <QColor>
#include <QString>

// A calendar that accepts new events.
struct WritableCalendar {
    QString id;
    QString title;
    QString source;  // the account it belongs to
    QColor color;

    bool operator==(const WritableCalendar&) const = default;
};

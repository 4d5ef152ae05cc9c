#pragma once

#include <QMap>
#include <QString>

// Lets the test's bus start the calendar server's programs on demand, as
// installed, each with `environment` added (a home of the test's own): its
// registry, calendars, address books (of the birthdays calendar) and
// prompter. "" once it can, else why not.
QString provideCalendarServer(const QMap<QString, QString>& environment);

#pragma once

#include <QMap>
#include <QString>

#include "support/PrivateBus.h"

// Lets the test's bus start the calendar server's programs on demand, as
// installed, each with `environment` added (a home of the test's own): its
// registry, calendars, address books (of the birthdays calendar) and
// prompter, for as long as `services` lives. "" once it can, else why not.
QString provideCalendarServer(PrivateBus::ProvidedServices& services,
                              const QMap<QString, QString>& environment);

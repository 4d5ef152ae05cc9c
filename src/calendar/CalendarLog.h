#pragma once

#include <QLoggingCategory>

// Messages of the calendar and its reminders: category "brimlet.calendar".
Q_DECLARE_LOGGING_CATEGORY(lcCalendar)

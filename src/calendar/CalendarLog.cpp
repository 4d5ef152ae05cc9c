/*
 * Defines the logging category that the calendar's messages go through.
 */
#include "calendar/CalendarLog.h"

Q_LOGGING_CATEGORY(lcCalendar, "brimlet.calendar")

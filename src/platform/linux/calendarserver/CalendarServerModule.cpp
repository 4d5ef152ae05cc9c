// The entry point of the calendar server's module, looked up by name when it
// is loaded.
#include "platform/linux/calendarserver/EdsCalendarStore.h"

// `formerFolder`: the folder of iCalendar files the server's store takes
// over from.
extern "C" Q_DECL_EXPORT CalendarStore* brimletCreateCalendarStore(const QString* formerFolder) {
    return new EdsCalendarStore(*formerFolder);
}

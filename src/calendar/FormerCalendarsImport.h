#pragma once

class CalendarStore;
class QObject;

// Takes the calendars kept before the store took over into it, once: the
// first start with the desktop's calendar server brings along the events of
// our calendar folder. Recorded only once it succeeded; a failed attempt is
// logged and runs again at the next start, losing nothing: the folder stays
// as it was and an event taken in twice is replaced, not doubled.
class FormerCalendarsImport {
public:
    // Asks the store unless done before or under way; the answer is
    // dropped when `receiver`, which outlives this, is gone.
    void run(CalendarStore& store, QObject* receiver);

private:
    bool m_running = false;
};

#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <functional>
#include <optional>

#include "calendar/DayEvent.h"
#include "calendar/FormerCalendarsImport.h"
#include "calendar/WritableCalendar.h"
#include "platform/CalendarStore.h"

class DayChangeWatch;

// The one client of the calendar store: access, the month the calendar
// views show and the selected day, the shown month's event days, the
// selected day's agenda and the calendars that take new events; month
// navigation, saving and deleting events with their notch lead. Store
// queries run off the main thread; their answers are published here, on the
// main thread, and an answer overtaken by a newer query is dropped.
class CalendarService : public QObject {
    Q_OBJECT
public:
    // A refresh without force runs only when the last one began longer ago.
    static constexpr qint64 kThrottleMs = 60000;
    // The length of a new timed event, and of an all-day event made timed.
    static constexpr qint64 kNewEventSeconds = 3600;
    static constexpr qint64 kShortestEventSeconds = 60;
    // The agenda carries the day's first events only: more than its list
    // shows, and few enough that a day of a rule of every second does not
    // stall the views.
    static constexpr int kMaxAgendaEvents = 100;

    static CalendarService& shared();

    // Watches the store and the calendar day, then asks for access; with
    // access, the calendars kept before the store took over are taken in.
    // Once, at launch.
    void start();
    void requestAccess();
    // Reloads the event days, the calendars and the agenda; without `force`
    // at most once a minute.
    void refresh(bool force);
    void goToToday();
    void shiftMonth(int months);
    // Day `day` of the shown month, 1-based; past the month's end it runs on.
    void selectDay(int day);
    void select(const QDateTime& date);
    // Every event of every calendar in the range; empty without access.
    void events(const QDateTime& from, const QDateTime& to, QObject* receiver,
                std::function<void(QList<StoreEvent>)> done);
    std::optional<WritableCalendar> targetCalendar() const;
    // Saves a new event (`existing` absent) or this occurrence of one, then
    // its lead (minutes, absent for none); `done` tells whether it was stored.
    void save(const std::optional<DayEvent>& existing, const QString& title, const QDateTime& start,
              bool allDay, std::optional<qint64> lead, const QString& calendarId,
              std::function<void(bool)> done = {});
    void remove(const DayEvent& event);
    // The store's record of an event shown in the agenda.
    void lookUp(const QString& eventId, QObject* receiver,
                std::function<void(std::optional<StoreEvent>)> done);

    bool hasAccess() const { return m_hasAccess; }
    bool denied() const { return m_denied; }
    // In Polish, why the calendars cannot be read now; "" while they can.
    QString unavailable() const;
    QSet<int> eventDays() const { return m_eventDays; }
    QDateTime shownMonth() const { return m_shownMonth; }
    QDateTime selectedDay() const { return m_selectedDay; }
    const QList<DayEvent>& dayEvents() const { return m_dayEvents; }
    const QList<WritableCalendar>& calendars() const { return m_calendars; }
    std::optional<QDateTime> lastRefresh() const { return m_lastRefresh; }
    // True while the calendar follows midnight back to today.
    bool followingMidnight() const { return m_followingMidnight; }

    // The days of the month from `monthStart` to `monthEnd` on which one of
    // the events takes place.
    static QSet<int> eventDaysOf(const QList<StoreEvent>& events, const QDateTime& monthStart,
                                 const QDateTime& monthEnd);
    // The agenda of a day: today's ended timed events left out, all-day
    // events first, then by start; at most kMaxAgendaEvents.
    static QList<DayEvent> agenda(QList<StoreEvent> events, const QDateTime& from,
                                  const QDateTime& now, const QList<StoreCalendar>& calendars);

signals:
    void changed();

private:
    friend class ServiceRegistry;
    CalendarService();

    void loadSelectedDay(bool publishCalendars = false);
    void write(const std::optional<DayEvent>& existing, const std::optional<QString>& oldItemId,
               const StoreEventChange& change, std::optional<qint64> lead,
               std::function<void(bool)> done);
    void saved(const std::optional<QString>& oldItemId, const StoreEvent& event,
               std::optional<qint64> lead);
    void afterChange();
    void dayChanged();
    QDateTime now() const;

    QSet<int> m_eventDays;
    bool m_hasAccess = false;
    bool m_denied = false;
    QDateTime m_shownMonth;
    QDateTime m_selectedDay;
    QList<DayEvent> m_dayEvents;
    QList<WritableCalendar> m_calendars;
    std::optional<QString> m_defaultCalendarId;
    std::optional<QDateTime> m_lastRefresh;
    quint64 m_monthGeneration = 0;
    quint64 m_dayGeneration = 0;
    bool m_started = false;
    bool m_followingMidnight = false;
    DayChangeWatch* m_dayWatch = nullptr;
    FormerCalendarsImport m_formerImport;
};

// Where the user manages calendar access, and adds calendars of accounts;
// the second says in Polish why nothing opened, "" when the settings opened.
void openCalendarPrivacySettings();
QString openInternetAccountsSettings();
// In Polish, why this desktop has no accounts settings to open; "" when it
// has them.
QString internetAccountsProblem();

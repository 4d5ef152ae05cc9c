/*
 * Keeps the shown month, the selected day and the list of writable calendars in step with the
 * calendar store. start() asks for access; once it is granted, refresh() reads which days of the
 * month have events and loadSelectedDay() the agenda of the chosen day, and changed() is emitted
 * as each answer arrives. Month and day loads each carry a generation number, so an answer
 * overtaken by a newer load is dropped. Saving and removing go through the store, then bring the
 * notch leads up to date and force a refresh here and in the reminders.
 */
#include "calendar/CalendarService.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

#include "calendar/CalendarLog.h"
#include "calendar/DayChangeWatch.h"
#include "calendar/NotchLeads.h"
#include "calendar/ReminderCenter.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/OnlineAccountsLauncher.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {

QDateTime startOfDay(const QDate& date) {
    return date.startOfDay();
}

QDateTime startOfMonth(const QDate& date) {
    return QDate(date.year(), date.month(), 1).startOfDay();
}

CalendarStore& store() {
    return Platform::get<CalendarStore>();
}

// Seconds since 1970 as the shortest text that reads back, whole numbers
// with ".0".
QString secondsText(const QDateTime& when) {
    const double seconds = static_cast<double>(when.toMSecsSinceEpoch()) / 1000.0;
    // Whole seconds give "1700000000.0", half a second more "1700000000.5".
    QString text = QString::number(seconds, 'f', QLocale::FloatingPointShortest);
    if (!text.contains('.')) text += ".0";
    return text;
}

}  // namespace

CalendarService& CalendarService::shared() {
    return ServiceRegistry::get<CalendarService>();
}

// Reads the platform's clock, which must be registered by then. The month and the day hold valid
// dates before start() is called; the store is not touched yet.
CalendarService::CalendarService() {
    const QDate today = now().date();
    m_shownMonth = startOfMonth(today);
    m_selectedDay = startOfDay(today);
}

QDateTime CalendarService::now() const {
    return Platform::get<Clock>().now();
}

QString CalendarService::unavailable() const {
    return store().unavailable();
}

void CalendarService::start() {
    // A second call would connect the signals twice and load everything twice for each change.
    if (m_started) return;
    m_started = true;
    // Queued, so the refresh runs from the event loop and not in the middle of the store's own
    // work.
    connect(
        &store(), &CalendarStore::changed, this, [this] { refresh(true); }, Qt::QueuedConnection);
    connect(
        &store(), &CalendarStore::tookOver, this,
        [this] {
            // Without access the import is left to requestAccess(), which runs it when access is
            // granted.
            if (m_hasAccess) m_formerImport.run(store(), this);
        },
        Qt::QueuedConnection);
    m_dayWatch = new DayChangeWatch(this);
    connect(m_dayWatch, &DayChangeWatch::dayChanged, this, &CalendarService::dayChanged,
            Qt::QueuedConnection);
    requestAccess();
}

void CalendarService::requestAccess() {
    const CalendarStore::Authorization state = store().authorization();
    if (state == CalendarStore::Authorization::Restricted ||
        state == CalendarStore::Authorization::Denied) {
        // Already refused: the store is not asked again and the page only learns of the refusal.
        m_denied = true;
        emit changed();
        return;
    }
    // The answer may come after the service is gone; the pointer then reads as null.
    QPointer<CalendarService> self(this);
    store().requestFullAccess([self](bool granted) {
        // Moves the answer to the application's thread, whichever thread the store calls back on.
        // The pointer is tested there, right before it is used.
        QMetaObject::invokeMethod(
            qApp,
            [self, granted] {
                if (!self) return;
                self->m_hasAccess = granted;
                self->m_denied = !granted;
                emit self->changed();
                if (granted) self->m_formerImport.run(store(), self);
                // Returns at once when access was refused.
                self->refresh(true);
            },
            Qt::QueuedConnection);
    });
}

// `force` skips the throttle, for changes that must show at once. Nothing is read without access.
void CalendarService::refresh(bool force) {
    if (!m_hasAccess) return;
    const QDateTime current = now();
    if (!force && m_lastRefresh && m_lastRefresh->msecsTo(current) <= kThrottleMs) return;
    m_lastRefresh = current;
    const quint64 generation = ++m_monthGeneration;
    const QDateTime monthStart = m_shownMonth;
    // The end is exclusive: February runs up to 1 March 00:00.
    const QDateTime monthEnd = startOfMonth(m_shownMonth.date().addMonths(1));
    store().fetchEvents(monthStart, monthEnd, this,
                        [this, generation, monthStart, monthEnd](const QList<StoreEvent>& events) {
                            // When the user moves from April to May before April's events arrive,
                            // April's days must not be marked in May.
                            if (generation != m_monthGeneration) return;
                            m_eventDays = eventDaysOf(events, monthStart, monthEnd);
                            emit changed();
                        });
    loadSelectedDay(true);
}

// Two reads in a row: the calendars first, because the agenda takes each event's colour and
// editability from them. `publishCalendars` also replaces the list offered for new events, which a
// mere change of day leaves alone.
void CalendarService::loadSelectedDay(bool publishCalendars) {
    if (!m_hasAccess) return;
    const quint64 generation = ++m_dayGeneration;
    const QDateTime from = m_selectedDay;
    const QDateTime to = startOfDay(from.date().addDays(1));
    store().fetchCalendars(this, [this, generation, from, to,
                                  publishCalendars](const CalendarStore::Calendars& found) {
        // Checked after each of the two reads, since another day may be chosen during either wait.
        if (generation != m_dayGeneration) return;
        if (publishCalendars) {
            QList<StoreCalendar> writable;
            for (const StoreCalendar& c : found.all)
                if (c.writable) writable << c;
            // By source, then title; equal ones keep the store's order. The order counts beyond
            // display, as targetCalendar() falls back on the first entry.
            std::stable_sort(writable.begin(), writable.end(), [](const auto& a, const auto& b) {
                const int bySource = QString::compare(a.source, b.source, Qt::CaseSensitive);
                return bySource != 0 ? bySource < 0
                                     : QString::compare(a.title, b.title, Qt::CaseSensitive) < 0;
            });
            m_calendars.clear();
            for (const StoreCalendar& c : writable)
                m_calendars << WritableCalendar{c.id, c.title, c.source, c.color};
            m_defaultCalendarId = found.defaultId;
        }
        // Copied because the events come in later, when `found` may no longer exist.
        const QList<StoreCalendar> all = found.all;
        store().fetchEvents(from, to, this,
                            [this, generation, from, all](const QList<StoreEvent>& events) {
                                if (generation != m_dayGeneration) return;
                                // The time is read when the events arrive, so one that ended
                                // during the wait is already left out.
                                m_dayEvents = agenda(events, from, now(), all);
                                emit changed();
                            });
    });
}

// Gives the days of the month, counted from 1, that an event touches. `monthEnd` is the first
// moment after the month.
QSet<int> CalendarService::eventDaysOf(const QList<StoreEvent>& events, const QDateTime& monthStart,
                                       const QDateTime& monthEnd) {
    QSet<int> days;
    const QDateTime monthLast = monthEnd.addSecs(-1);
    const int monthDays = int(monthStart.daysTo(monthEnd));
    // Compared as numbers: a time in local time is worked out anew at each
    // comparison, and a month may hold thousands of events.
    const qint64 monthStartMs = monthStart.toMSecsSinceEpoch();
    const qint64 monthLastMs = monthLast.toMSecsSinceEpoch();
    for (const StoreEvent& event : events) {
        // Every day is marked already, so the remaining events cannot add anything.
        if (days.size() >= monthDays) break;
        const qint64 startMs = event.start.toMSecsSinceEpoch();
        // Ends are exclusive: an event ending on the 5th at 00:00 last touches the 4th. One
        // shorter than a second marks no day.
        const qint64 lastMs = event.end.toMSecsSinceEpoch() - 1000;
        if (startMs > lastMs || startMs > monthLastMs || lastMs < monthStartMs) continue;
        // Cut to the month: an event from 30 March to noon on 2 April marks 1 and 2 in April.
        const QDate first = (startMs > monthStartMs ? event.start : monthStart).date();
        const QDate last = (lastMs < monthLastMs ? event.end.addSecs(-1) : monthLast).date();
        for (QDate day = first; day <= last; day = day.addDays(1)) days.insert(day.day());
    }
    return days;
}

QList<DayEvent> CalendarService::agenda(QList<StoreEvent> events, const QDateTime& from,
                                        const QDateTime& now,
                                        const QList<StoreCalendar>& calendars) {
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // Events that are over disappear only from today's agenda; other days show all of theirs, and
    // all-day events stay.
    if (from.date() == now.date())
        events.removeIf(
            [&](const StoreEvent& e) { return !e.allDay && e.end.toMSecsSinceEpoch() <= nowMs; });
    // All-day events lead, the rest follow by start; ties keep the store's order.
    std::stable_sort(events.begin(), events.end(), [](const StoreEvent& a, const StoreEvent& b) {
        if (a.allDay != b.allDay) return a.allDay;
        return a.start < b.start;
    });
    // Cut after sorting, so the events dropped are the latest ones.
    if (events.size() > kMaxAgendaEvents) events.resize(kMaxAgendaEvents);
    QList<DayEvent> agenda;
    for (const StoreEvent& e : events) {
        // An event whose calendar is not in the list gets an invalid colour and cannot be edited.
        const auto calendar =
            std::find_if(calendars.begin(), calendars.end(),
                         [&](const StoreCalendar& c) { return c.id == e.calendarId; });
        DayEvent day;
        // The start is part of the id, so entries that share an event id but start at different
        // times stay distinct.
        day.id = e.eventId + secondsText(e.start);
        day.title = e.title.value_or(QString());
        day.start = e.start;
        day.end = e.end;
        day.isAllDay = e.allDay;
        day.color = calendar != calendars.end() ? calendar->color : QColor();
        day.eventID = e.eventId;
        day.editable = calendar != calendars.end() && calendar->writable;
        day.calendarID = e.calendarId;
        agenda << day;
    }
    return agenda;
}

void CalendarService::events(const QDateTime& from, const QDateTime& to, QObject* receiver,
                             std::function<void(QList<StoreEvent>)> done) {
    // Without access the callback runs at once, inside this call, with an empty list.
    if (!m_hasAccess) return done({});
    store().fetchEvents(from, to, receiver, std::move(done));
}

void CalendarService::lookUp(const QString& eventId, QObject* receiver,
                             std::function<void(std::optional<StoreEvent>)> done) {
    store().fetchEvent(eventId, receiver, std::move(done));
}

void CalendarService::goToToday() {
    const QDate today = now().date();
    m_selectedDay = startOfDay(today);
    m_shownMonth = startOfMonth(today);
    // Sent before the load so that the page moves at once; the event days and the agenda follow
    // with signals of their own.
    emit changed();
    refresh(true);
}

void CalendarService::shiftMonth(int months) {
    const QDate month = m_shownMonth.date().addMonths(months);
    // A shift beyond the dates QDate can hold changes nothing.
    if (!month.isValid()) return;
    m_shownMonth = startOfMonth(month);
    const QDate today = now().date();
    const bool todayInMonth = today.year() == month.year() && today.month() == month.month();
    // On 15 May, going from April to May selects the 15th, and going on to June selects 1 June.
    m_selectedDay = todayInMonth ? startOfDay(today) : m_shownMonth;
    emit changed();
    refresh(true);
}

void CalendarService::selectDay(int day) {
    // `day` counts from 1 and is expected to lie within the shown month; it is not checked here.
    m_selectedDay = startOfDay(m_shownMonth.date().addDays(day - 1));
    emit changed();
    // The month stays the same, so only the agenda is read again.
    loadSelectedDay();
}

void CalendarService::select(const QDateTime& date) {
    const QDate day = date.date();
    m_selectedDay = startOfDay(day);
    m_shownMonth = startOfMonth(day);
    emit changed();
    refresh(true);
}

// The flag is up only while goToToday() runs, so code called directly by its changed() signal can
// tell midnight from a user's move.
void CalendarService::dayChanged() {
    m_followingMidnight = true;
    goToToday();
    m_followingMidnight = false;
}

// The calendar for a new event: the one last used, else the store's default, else the first in the
// list. The lookup goes through the writable calendars only, so a remembered one that is gone or
// read-only is passed over. None at all gives nullopt.
std::optional<WritableCalendar> CalendarService::targetCalendar() const {
    const auto withId = [this](const QString& id) -> std::optional<WritableCalendar> {
        for (const WritableCalendar& c : m_calendars)
            if (c.id == id) return c;
        return std::nullopt;
    };
    if (auto remembered = Settings::calendarTarget.stored())
        if (auto found = withId(*remembered)) return found;
    if (m_defaultCalendarId)
        if (auto found = withId(*m_defaultCalendarId)) return found;
    if (m_calendars.isEmpty()) return std::nullopt;
    return m_calendars.first();
}

void CalendarService::save(const std::optional<DayEvent>& existing, const QString& title,
                           const QDateTime& start, bool allDay, std::optional<qint64> lead,
                           const QString& calendarId, std::function<void(bool)> done) {
    // Lets callers pass no callback without a test at every exit below.
    if (!done) done = [](bool) {};
    if (!m_hasAccess) return done(false);
    StoreEventChange change;
    change.calendarId = calendarId;
    change.title = title;
    change.allDay = allDay;
    // An all-day event runs from midnight to the next midnight: 5 May is stored as 5 May 00:00 to
    // 6 May 00:00, whatever time was passed in.
    change.start = allDay ? startOfDay(start.date()) : start;
    if (!existing) {
        change.end =
            allDay ? startOfDay(start.date().addDays(1)) : change.start.addSecs(kNewEventSeconds);
        return write(existing, std::nullopt, change, lead, std::move(done));
    }
    if (!existing->eventID) return done(false);
    change.eventId = existing->eventID;
    // The stored event is read first for its length, which the caller does not pass, and for the
    // item id its old lead is filed under.
    store().fetchEvent(
        *existing->eventID, this,
        [this, existing, change, lead, done](const std::optional<StoreEvent>& stored) mutable {
            // Gone from the store since the agenda was read: the edit fails and no new event is
            // made in its place.
            if (!stored) return done(false);
            // A moved event keeps its length; an all-day one made timed
            // gets an hour.
            const qint64 length =
                stored->allDay ? kNewEventSeconds
                               : std::max(kShortestEventSeconds, stored->start.secsTo(stored->end));
            // A 90-minute event moved to 14:00 ends at 15:30.
            change.end = change.allDay ? startOfDay(change.start.date().addDays(1))
                                       : change.start.addSecs(length);
            write(existing, stored->itemId, change, lead, std::move(done));
        });
}

void CalendarService::write(const std::optional<DayEvent>& existing,
                            const std::optional<QString>& oldItemId, const StoreEventChange& change,
                            std::optional<qint64> lead, std::function<void(bool)> done) {
    const bool isNew = !existing;
    store().save(
        change, this,
        [this, isNew, oldItemId, change, lead, done](const CalendarStore::SaveResult& result) {
            // Leaves before the calendar is remembered, so one the store does not know never
            // becomes the next target.
            if (std::holds_alternative<CalendarStore::NoSuchCalendar>(result)) return done(false);
            if (isNew) {
                // Only a new event sets the next target, and it does so even when the save then
                // fails. targetCalendar() now answers differently, hence the signal.
                Settings::calendarTarget.set(change.calendarId);
                emit changed();
            }
            // The store's message goes to the log; the caller learns only that the save failed.
            if (const auto* failure = std::get_if<CalendarStore::Failure>(&result)) {
                qCWarning(lcCalendar).noquote() << "Brimlet kalendarz: zapis – " + failure->message;
                return done(false);
            }
            const auto* event = std::get_if<StoreEvent>(&result);
            if (!event) return done(false);
            saved(oldItemId, *event, lead);
            done(true);
        });
}

// The lead goes only once the store took the event, so a refused save keeps
// the old one.
void CalendarService::saved(const std::optional<QString>& oldItemId, const StoreEvent& event,
                            std::optional<qint64> lead) {
    // Removed under the id from before the save, as the saved event brings its own. With no new
    // lead this is what clears the old one.
    if (oldItemId) NotchLeads::remove(*oldItemId);
    if (lead) {
        QList<NotchLeads::Entry> entries = NotchLeads::load();
        // Keeps one entry for each event.
        entries.removeIf([&](const NotchLeads::Entry& e) { return e.id == event.itemId; });
        entries << NotchLeads::Entry{event.itemId, event.title.value_or(QString()),
                                     static_cast<double>(event.start.toMSecsSinceEpoch()) / 1000.0,
                                     event.allDay ? *lead - NotchLeads::kAllDayOffset : *lead};
        NotchLeads::save(entries);
    }
    // Comes after the leads are written, so the refresh does not run on the old ones.
    afterChange();
}

void CalendarService::remove(const DayEvent& event) {
    if (!event.eventID) return;
    // Looked up first because the lead is filed under the item id, which the agenda entry does not
    // carry.
    store().fetchEvent(*event.eventID, this, [this](const std::optional<StoreEvent>& stored) {
        if (!stored) return;
        // The item id travels with the callback: the lead is dropped only when the store reports
        // no failure. The refresh follows either way, so the page shows what the store really
        // holds.
        store().remove(stored->eventId, this,
                       [this, itemId = stored->itemId](const CalendarStore::RemoveResult& failure) {
                           if (failure)
                               qCWarning(lcCalendar).noquote()
                                   << "Brimlet kalendarz: usuwanie – " + failure->message;
                           else
                               NotchLeads::remove(itemId);
                           afterChange();
                       });
    });
}

// A new, changed or deleted event and its lead take effect at once.
void CalendarService::afterChange() {
    // Forced, or a refresh moments earlier would hold this one back.
    refresh(true);
    ReminderCenter::shared().refresh();
}

// Access is the store's own setting: for the calendar folder, the folder
// itself.
void openCalendarPrivacySettings() {
    Platform::get<Workspace>().openUrl(Platform::get<CalendarStore>().settingsUrl());
}

// Returns the reason the settings cannot be opened, or an empty string when they can.
QString internetAccountsProblem() {
    if (Platform::get<OnlineAccountsLauncher>().isAvailable()) return {};
    return QCoreApplication::translate(
        "CalendarService",
        "Ten pulpit nie ma ustawień kont internetowych (mają je GNOME i KDE Plasma).");
}

QString openInternetAccountsSettings() {
    // Tested before launching, so a desktop without such settings gets its own message and not the
    // general one about a failed start. An empty result means the settings were opened.
    if (QString problem = internetAccountsProblem(); !problem.isEmpty()) return problem;
    if (!Platform::get<OnlineAccountsLauncher>().open())
        return QCoreApplication::translate("CalendarService",
                                           "Ustawienia kont internetowych nie dały się uruchomić.");
    return {};
}

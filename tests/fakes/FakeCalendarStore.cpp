/*
 * Every request is answered through its callback before the method returns, from the events and
 * calendars held in memory. Saving and removing change the list first, then call back, then emit
 * `changed`, so both the callback and the slots see the new state. A failure set beforehand is
 * used up by the next save or removal that reaches its check, and nothing is changed then.
 */
#include "fakes/FakeCalendarStore.h"

void FakeCalendarStore::requestFullAccess(std::function<void(bool)> answer) {
    ++m_accessRequests;
    answer(m_grant);
}

void FakeCalendarStore::fetchCalendars(QObject*, std::function<void(Calendars)> done) {
    done({m_calendars, m_default});
}

void FakeCalendarStore::fetchEvents(const QDateTime& from, const QDateTime& to, QObject*,
                                    std::function<void(QList<StoreEvent>)> done) {
    ++m_eventQueries;
    QList<StoreEvent> found;
    for (const StoreEvent& e : m_unavailable.isEmpty() ? m_events : QList<StoreEvent>()) {
        // The range includes `from` but not `to`. For 9:00 to 10:00, an event from 8:00 to 9:00 is
        // out, but one that starts and ends at 9:00 is in; the overlap test alone would miss it,
        // since its end is not after `from`.
        const bool inRange =
            e.start == e.end ? (e.start >= from && e.start < to) : (e.start < to && e.end > from);
        if (inRange) found << e;
    }
    done(found);
}

void FakeCalendarStore::fetchEvent(const QString& eventId, QObject*,
                                   std::function<void(std::optional<StoreEvent>)> done) {
    for (const StoreEvent& e : m_events)
        if (e.eventId == eventId) return done(e);
    done(std::nullopt);
}

void FakeCalendarStore::save(const StoreEventChange& change, QObject*,
                             std::function<void(SaveResult)> done) {
    const bool calendarKnown =
        std::any_of(m_calendars.begin(), m_calendars.end(),
                    [&](const auto& c) { return c.id == change.calendarId; });
    // An unknown calendar or event is answered before the pending failure is looked at, so that
    // failure stays for a later call.
    if (!calendarKnown) return done(NoSuchCalendar{});
    StoreEvent* target = nullptr;
    if (change.eventId) {
        for (StoreEvent& e : m_events)
            if (e.eventId == *change.eventId) target = &e;
        if (!target) return done(NoSuchEvent{});
    }
    if (m_failure) {
        const QString message = *m_failure;
        // Cleared before the callback, which may then set a new failure or save again.
        m_failure.reset();
        return done(Failure{message});
    }
    if (!target) target = &add({});
    target->title = change.title;
    target->start = change.start;
    target->end = change.end;
    target->allDay = change.allDay;
    target->calendarId = change.calendarId;
    // A copy, because the callback may change the list and leave `target` dangling.
    const StoreEvent saved = *target;
    done(saved);
    emit changed();
}

void FakeCalendarStore::remove(const QString& eventId, QObject*,
                               std::function<void(RemoveResult)> done) {
    if (m_failure) {
        const QString message = *m_failure;
        m_failure.reset();
        return done(Failure{message});
    }
    // Removing an unknown id also succeeds and is announced.
    m_events.removeIf([&](const StoreEvent& e) { return e.eventId == eventId; });
    done(std::nullopt);
    emit changed();
}

void FakeCalendarStore::addCalendar(const QString& id, const QString& title, const QString& source,
                                    bool writable, QColor color) {
    m_calendars << StoreCalendar{id, title, source, color, writable};
}

// The reference points into the list and holds only until the list next changes.
StoreEvent& FakeCalendarStore::add(StoreEvent event) {
    // A number is used up even when the event brings its own id: after adding "x" first, the next
    // event without an id becomes "e2".
    const QString id = "e" + QString::number(m_nextId++);
    if (event.eventId.isEmpty()) event.eventId = id;
    if (event.itemId.isEmpty()) event.itemId = event.eventId;
    if (event.calendarId.isEmpty() && !m_calendars.isEmpty())
        event.calendarId = m_calendars.first().id;
    for (const StoreCalendar& c : m_calendars)
        if (c.id == event.calendarId && !event.color.isValid()) event.color = c.color;
    m_events << event;
    return m_events.last();
}

void FakeCalendarStore::importFormerCalendars(QObject*, std::function<void(ImportResult)> done) {
    ++m_imports;
    done(m_importAnswer);
}

/*
 * Drives the shared calendar service against a fake store, clock, session and defaults, in a fixed
 * time zone. Most tests fill the store, grant access, start the service and let queued events run,
 * then read back the shown day, the month or the stored leads. Saving and removing go through the
 * service to the store, and the tests check what is left in three places: the store, the lead list
 * and the remembered target calendar. The rules for month days and for the agenda are static
 * functions, tested directly on lists of events.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "calendar/CalendarService.h"
#include "calendar/NotchLeads.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/TimeZoneScope.h"

namespace {

// Builds a local time, so the result depends on the zone in force when it is called.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

StoreEvent timed(const QDateTime& start, const QDateTime& end, const QString& title = "Spotkanie") {
    StoreEvent e;
    e.title = title;
    e.start = start;
    e.end = end;
    return e;
}

// The end is exclusive: an all-day event on the 5th ends at 00:00 on the 6th. It is built from
// startOfDay() and not by adding 24 hours, because a day can be shorter or longer when the clocks
// change.
StoreEvent allDay(const QDate& day, const QString& title = "Urlop") {
    StoreEvent e;
    e.title = title;
    e.start = day.startOfDay();
    e.end = day.addDays(1).startOfDay();
    e.allDay = true;
    return e;
}

// Wednesday 16 December 2026, 14:00 in Warsaw.
class CalendarServiceTest : public testing::Test {
protected:
    CalendarServiceTest() {
        platform.clock.setNow(at(2026, 12, 16, 14));
        store.addCalendar("home", "Dom");
    }

    CalendarService& service() { return CalendarService::shared(); }
    // Access has to be in place before start(), and the queued work has to run before a test reads
    // any result. Events added to the store earlier are then already loaded.
    void startWithAccess() {
        store.setAuthorization(CalendarStore::Authorization::FullAccess);
        service().start();
        QCoreApplication::processEvents();
    }
    QStringList titles() const {
        QStringList list;
        for (const DayEvent& e : CalendarService::shared().dayEvents()) list << e.title;
        return list;
    }
    std::optional<bool> saveResult;
    std::function<void(bool)> keepResult() {
        return [this](bool ok) { saveResult = ok; };
    }

    // Members are set up in this order before the constructor body runs, so the zone holds by the
    // time at() is called there. The store reference has to follow the platform it points into.
    TimeZoneScope zone{"Europe/Warsaw"};
    FakePlatform platform;
    FakeCalendarStore& store = platform.calendarStore;
};

TEST_F(CalendarServiceTest, WithoutAccessNothingLoadsAndDeniedAccessAsksNoOne) {
    store.add(timed(at(2026, 12, 16, 15), at(2026, 12, 16, 16)));
    // Even a forced refresh loads nothing without access, though the store holds an event for
    // today.
    service().refresh(true);
    std::optional<QList<StoreEvent>> found;
    // The answer has to come within the call itself, as no events are processed before it is
    // checked. It is an empty list and not silence, so a caller waiting for it is not left
    // hanging.
    service().events(at(2026, 12, 1), at(2027, 1, 1), nullptr,
                     [&](auto events) { found = events; });
    EXPECT_TRUE(service().dayEvents().isEmpty());
    EXPECT_TRUE(service().eventDays().isEmpty());
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->isEmpty());

    // A denial already on record is accepted as it is: start() reports it without sending another
    // request to the store.
    store.setAuthorization(CalendarStore::Authorization::Denied);
    service().start();
    QCoreApplication::processEvents();
    EXPECT_TRUE(service().denied());
    EXPECT_FALSE(service().hasAccess());
    EXPECT_EQ(store.accessRequests(), 0);
    EXPECT_EQ(store.imports(), 0);
}

// The calendars kept before the store took over are taken in with access,
// and only a successful import is never asked for again.
TEST(CalendarServiceImportTest, FormerCalendarsAreTakenInUntilOnceDone) {
    // An import counts as done when the store answers Imported, even with no calendar taken in.
    // Finding nothing and failing both leave the flag unset, so the question is asked again next
    // time.
    const struct {
        const char* name;
        CalendarStore::ImportResult answer;
        bool recorded;
    } cases[] = {
        {"nothing kept before", CalendarStore::NothingToImport{}, false},
        {"taken in", CalendarStore::Imported{"/dane/calendars", 3, {"/dane/calendars/zly.ics"}},
         true},
        {"taken in, none readable", CalendarStore::Imported{"/dane/calendars", 0, {"/a.ics"}},
         true},
        {"server refused", CalendarStore::Failure{"brak domyślnego kalendarza"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new platform for each case keeps the flag set by one from reaching the next: the third
        // case expects an import although the second has just recorded one.
        FakePlatform platform;
        FakeCalendarStore& former = platform.calendarStore;
        former.setAuthorization(CalendarStore::Authorization::FullAccess);
        former.setImportAnswer(c.answer);
        CalendarService::shared().start();
        QCoreApplication::processEvents();
        EXPECT_EQ(former.imports(), 1);
        EXPECT_EQ(Settings::formerCalendarsImported.value(), c.recorded);

        CalendarService::shared().requestAccess();
        QCoreApplication::processEvents();
        // Start, a request for access and a store takeover are three occasions to import. A case
        // that is not recorded counts 1, 2, 3, while a recorded one stays at 1.
        EXPECT_EQ(former.imports(), c.recorded ? 1 : 2);

        // The store moving to the desktop's server asks again, unless done.
        emit former.tookOver();
        QCoreApplication::processEvents();
        EXPECT_EQ(former.imports(), c.recorded ? 1 : 3);
    }
}

TEST_F(CalendarServiceTest, RefusedRequestDeniesAndGrantedOneLoads) {
    store.setGrant(false);
    service().start();
    QCoreApplication::processEvents();
    EXPECT_TRUE(service().denied());
    EXPECT_FALSE(service().hasAccess());

    store.setGrant(true);
    // The test does not refresh after adding this event, so its title in the list shows that the
    // granted request did the loading.
    store.add(timed(at(2026, 12, 16, 15), at(2026, 12, 16, 16)));
    service().requestAccess();
    QCoreApplication::processEvents();
    EXPECT_FALSE(service().denied());
    EXPECT_EQ(titles(), QStringList{"Spotkanie"});
    EXPECT_EQ(service().calendars(),
              (QList<WritableCalendar>{{"home", "Dom", "Lokalne", Qt::blue}}));
}

TEST_F(CalendarServiceTest, RefreshWithoutForceRunsOnlyAfterAMinute) {
    startWithAccess();
    const QDateTime first = *service().lastRefresh();
    // The limit is strict: at exactly 60 seconds the refresh is skipped, and at 60.5 it runs. A
    // forced one ignores the limit and runs a second later.
    platform.clock.advance(60.0);
    service().refresh(false);
    EXPECT_EQ(*service().lastRefresh(), first);
    platform.clock.advance(0.5);
    service().refresh(false);
    EXPECT_EQ(*service().lastRefresh(), platform.clock.now());
    platform.clock.advance(1);
    service().refresh(true);
    EXPECT_EQ(*service().lastRefresh(), platform.clock.now());
}

// A day counts when some part of the event falls on it within the half-open range from month to
// next. An event that ends at midnight does not mark the day it ends on, and one without length
// marks none. Days must be stepped by date: 28 March 2027 has 23 hours, so 24 hours from its
// midnight lands on the 29th at 01:00, just where the event ends, and the 29th would be lost.
TEST_F(CalendarServiceTest, EventDaysOfTheShownMonth) {
    const QDateTime month = at(2026, 12, 1);
    const QDateTime next = at(2027, 1, 1);
    struct Case {
        const char* name;
        StoreEvent event;
        QSet<int> days;
    };
    const Case cases[] = {
        {"all-day on the 5th", allDay(QDate(2026, 12, 5)), {5}},
        {"over midnight", timed(at(2026, 12, 5, 22), at(2026, 12, 6, 2)), {5, 6}},
        {"from the month before", timed(at(2026, 11, 28, 10), at(2026, 12, 3, 10)), {1, 2, 3}},
        {"into the next month", timed(at(2026, 12, 31, 23), at(2027, 1, 2)), {31}},
        {"no length", timed(at(2026, 12, 9, 12), at(2026, 12, 9, 12)), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarService::eventDaysOf({c.event}, month, next), c.days) << c.name;
    // Across the change to summer time.
    EXPECT_EQ(CalendarService::eventDaysOf({timed(at(2027, 3, 27, 20), at(2027, 3, 29, 1))},
                                           at(2027, 3, 1), at(2027, 4, 1)),
              (QSet<int>{27, 28, 29}));
}

TEST_F(CalendarServiceTest, TodaysAgendaDropsEndedEventsAndPutsAllDayFirst) {
    const QList<StoreCalendar> calendars{{"home", "Dom", "Lokalne", Qt::red, true},
                                         {"ro", "Święta", "Lokalne", Qt::green, false}};
    QList<StoreEvent> events{
        timed(at(2026, 12, 16, 12), at(2026, 12, 16, 13), "skończone"),
        timed(at(2026, 12, 16, 13), at(2026, 12, 16, 14), "do 14:00"),
        timed(at(2026, 12, 16, 13), at(2026, 12, 16, 14, 1), "do 14:01"),
        timed(at(2026, 12, 16, 0), at(2026, 12, 16, 15), "od północy"),
        allDay(QDate(2026, 12, 16), "cały dzień"),
        timed(at(2026, 12, 16, 13), at(2026, 12, 16, 16), "drugi o 13"),
    };
    // Index 4, the all-day event, goes to the read-only calendar. The checks on colour and
    // editable below therefore show that both come from the event's calendar.
    for (int i = 0; i < events.size(); ++i) {
        events[i].eventId = "E" + QString::number(i);
        events[i].calendarId = i == 4 ? "ro" : "home";
    }
    // An event that ends at exactly 14:00 counts as over, while one ending at 14:01 stays. This
    // only applies when now falls on the listed day: seen from the 17th, all six events of the
    // 16th are kept.
    const QDateTime now = at(2026, 12, 16, 14);
    QList<DayEvent> today = CalendarService::agenda(events, at(2026, 12, 16), now, calendars);
    QStringList order;
    for (const DayEvent& e : today) order << e.title;
    EXPECT_EQ(order, (QStringList{"cały dzień", "od północy", "do 14:01", "drugi o 13"}));
    EXPECT_FALSE(today[0].editable);
    EXPECT_EQ(today[0].color, QColor(Qt::green));
    EXPECT_TRUE(today[1].editable);
    // The id joins the event id with the start in seconds, so repeats of one event that share an
    // event id still get different ids in the list.
    EXPECT_EQ(today[1].id, "E3" + QString::number(at(2026, 12, 16).toSecsSinceEpoch()) + ".0");
    EXPECT_EQ(today[1].eventID, "E3");

    // Another day keeps everything.
    EXPECT_EQ(
        CalendarService::agenda(events, at(2026, 12, 16), at(2026, 12, 17, 9), calendars).size(),
        6);

    // A day of an event every second: the list carries the earliest ones,
    // the all-day event still first.
    QList<StoreEvent> flood;
    // The 86400 events go in latest first, so cutting the list before sorting it would keep the
    // wrong end of the day.
    for (int s = 86399; s >= 0; --s) flood << timed(at(2026, 12, 17).addSecs(s), at(2026, 12, 18));
    flood << allDay(QDate(2026, 12, 17), "cały dzień");
    const QList<DayEvent> busy = CalendarService::agenda(flood, at(2026, 12, 17), now, calendars);
    ASSERT_EQ(busy.size(), CalendarService::kMaxAgendaEvents);
    EXPECT_EQ(busy[0].title, "cały dzień");
    EXPECT_EQ(busy[1].start, at(2026, 12, 17));
    // The all-day event takes one place and the seconds count from 0, hence the 2. With a limit of
    // 100, for example, places 1 to 99 would hold seconds 0 to 98.
    EXPECT_EQ(busy.last().start, at(2026, 12, 17).addSecs(CalendarService::kMaxAgendaEvents - 2));
}

TEST_F(CalendarServiceTest, MonthNavigationSelectsTodayOrTheFirstDay) {
    startWithAccess();
    service().shiftMonth(1);
    EXPECT_EQ(service().shownMonth(), at(2027, 1, 1));
    EXPECT_EQ(service().selectedDay(), at(2027, 1, 1));
    // December holds today, so coming back selects the 16th and not the 1st.
    service().shiftMonth(-1);
    EXPECT_EQ(service().selectedDay(), at(2026, 12, 16));

    service().shiftMonth(-1);  // November has 30 days
    // The day is counted on from the first of the shown month, so 31 in November gives 1 December.
    // The shown month stays where it is.
    service().selectDay(31);
    EXPECT_EQ(service().selectedDay(), at(2026, 12, 1));
    EXPECT_EQ(service().shownMonth(), at(2026, 11, 1));

    // Selecting a moment drops its time of day and, unlike selectDay, brings its month into view.
    service().select(at(2027, 2, 14, 18, 30));
    EXPECT_EQ(service().selectedDay(), at(2027, 2, 14));
    EXPECT_EQ(service().shownMonth(), at(2027, 2, 1));
}

TEST_F(CalendarServiceTest, MidnightAndWakingAfterItReturnToToday) {
    startWithAccess();
    // Moving three months away makes the return visible: the selection is now 1 March and has to
    // jump back to today.
    service().shiftMonth(3);
    // Ten hours after 14:00 is 00:00 on the 17th to the second, so the change has to happen at
    // midnight itself.
    platform.clock.advance(10 * 3600);  // past midnight
    QCoreApplication::processEvents();
    EXPECT_EQ(service().selectedDay(), at(2026, 12, 17));
    EXPECT_EQ(service().shownMonth(), at(2026, 12, 1));

    // Asleep over the next midnight: the wake-up notices the new day.
    service().shiftMonth(1);
    // The clock is set before the signal is sent, because the handler works out today from it.
    platform.clock.setNow(at(2026, 12, 18, 7));
    platform.session.wake();
    QCoreApplication::processEvents();
    EXPECT_EQ(service().selectedDay(), at(2026, 12, 18));

    // A new zone that moves the clock into the next day.
    service().shiftMonth(1);
    platform.clock.setNow(at(2026, 12, 19, 0, 30));
    platform.session.changeTimeZone();
    QCoreApplication::processEvents();
    EXPECT_EQ(service().selectedDay(), at(2026, 12, 19));
}

TEST_F(CalendarServiceTest, NewEventsGetAnHourOrTheirWholeDayAndRememberTheirCalendar) {
    startWithAccess();
    service().save(std::nullopt, "Kawa", at(2026, 12, 18, 10), false, 15, "home", keepResult());
    EXPECT_EQ(saveResult, true);
    const StoreEvent kawa = store.events().last();
    EXPECT_EQ(kawa.start, at(2026, 12, 18, 10));
    EXPECT_EQ(kawa.end, at(2026, 12, 18, 11));
    EXPECT_EQ(platform.defaults.optionalString("calendar.target"), "home");
    // The lead is filed under the item id together with the title and the start in seconds, which
    // gives the later lookup two ways to find it.
    EXPECT_EQ(NotchLeads::load(),
              (QList<NotchLeads::Entry>{
                  {kawa.itemId, "Kawa", double(at(2026, 12, 18, 10).toSecsSinceEpoch()), 15}}));

    struct Case {
        qint64 lead;
        qint64 stored;
    };
    // For an all-day event the lead is counted from 9:00, but stored relative to midnight, so 540
    // minutes are taken off. A lead of 0 becomes -540, nine hours after the day begins, and 1440
    // becomes 900, which is 9:00 the day before.
    for (const Case c : {Case{0, -540}, Case{1440, 900}}) {
        service().save(std::nullopt, "Urlop", at(2026, 12, 20, 15, 30), true, c.lead, "home");
        const StoreEvent urlop = store.events().last();
        EXPECT_EQ(urlop.start, at(2026, 12, 20));
        EXPECT_EQ(urlop.end, at(2026, 12, 21));
        EXPECT_EQ(NotchLeads::load().last().lead, c.stored);
    }
}

TEST_F(CalendarServiceTest, EditedEventsKeepTheirLengthOfAtLeastAMinute) {
    store.add(timed(at(2026, 12, 17, 9), at(2026, 12, 17, 9, 0, 30), "krótkie"));
    store.add(timed(at(2026, 12, 17, 9), at(2026, 12, 17, 10, 30), "długie"));
    store.add(allDay(QDate(2026, 12, 17)));
    startWithAccess();
    service().selectDay(17);
    ASSERT_EQ(service().dayEvents().size(), 3);
    // A copy is needed, since the saves below move the events from the 17th to the 22nd and so out
    // of the shown day.
    const QList<DayEvent> shown = service().dayEvents();  // all-day first
    struct Case {
        DayEvent event;
        qint64 length;
    };
    // 30 seconds are raised to 60, and 90 minutes stay 5400 seconds. The all-day event becomes a
    // timed one and gets the hour of a new event instead of its 24 hours.
    for (const Case& c : {Case{shown[1], 60}, Case{shown[2], 5400}, Case{shown[0], 3600}}) {
        service().save(c.event, c.event.title, at(2026, 12, 22, 8), false, std::nullopt, "home",
                       keepResult());
        EXPECT_EQ(saveResult, true);
        for (const StoreEvent& e : store.events()) {
            if (e.eventId != c.event.eventID) continue;
            EXPECT_EQ(e.start.secsTo(e.end), c.length) << c.event.title.toStdString();
        }
    }
    // Only saving a new event remembers a calendar. Editing one must not change where the next new
    // event goes.
    EXPECT_FALSE(platform.defaults.hasStoredValue("calendar.target"));
}

TEST_F(CalendarServiceTest, SavingReplacesOrDropsTheLeadButARefusedSaveKeepsIt) {
    store.add(timed(at(2026, 12, 17, 9), at(2026, 12, 17, 10)));
    startWithAccess();
    service().selectDay(17);
    const DayEvent event = service().dayEvents().first();
    service().save(event, "Spotkanie", at(2026, 12, 17, 9), false, 60, "home");
    ASSERT_EQ(NotchLeads::load().size(), 1);

    // Makes just the next store operation fail. The refused save carries no lead, so dropping the
    // old one before the store has agreed would lose it. The same save repeated afterwards
    // succeeds and does drop it.
    store.failNext("dysk pełny");
    service().save(event, "Spotkanie", at(2026, 12, 17, 11), false, std::nullopt, "home",
                   keepResult());
    EXPECT_EQ(saveResult, false);
    EXPECT_EQ(NotchLeads::load().size(), 1);

    service().save(event, "Spotkanie", at(2026, 12, 17, 11), false, std::nullopt, "home");
    EXPECT_TRUE(NotchLeads::load().isEmpty());

    // A refused new event still remembers its calendar; an unknown calendar
    // changes nothing.
    store.failNext("dysk pełny");
    service().save(std::nullopt, "Nowe", at(2026, 12, 17, 11), false, 5, "home", keepResult());
    EXPECT_EQ(saveResult, false);
    EXPECT_EQ(platform.defaults.optionalString("calendar.target"), "home");
    // Cleared so that the next check can tell whether a save into an unknown calendar writes the
    // choice. That save has to stop before it touches the defaults or the leads.
    platform.defaults.remove("calendar.target");
    service().save(std::nullopt, "Nowe", at(2026, 12, 17, 11), false, 5, "gone", keepResult());
    EXPECT_EQ(saveResult, false);
    EXPECT_FALSE(platform.defaults.hasStoredValue("calendar.target"));
    EXPECT_TRUE(NotchLeads::load().isEmpty());
}

TEST_F(CalendarServiceTest, TargetCalendarFallsBackToTheDefaultThenTheFirst) {
    store.addCalendar("work", "Praca", "Konto B");
    store.addCalendar("ro", "Święta", "Konto A", false);
    store.addCalendar("b", "Zakupy", "Konto A");
    store.addCalendar("a", "Zadania", "Konto A");
    startWithAccess();
    QStringList ids;
    for (const WritableCalendar& c : service().calendars()) ids << c.id;
    // Accounts come in order, and within Konto A "Zadania" precedes "Zakupy" although it was added
    // later. The read-only calendar is left out, as nothing can be saved into it.
    EXPECT_EQ(ids, (QStringList{"a", "b", "work", "home"}));  // "Lokalne" sorts last

    // A stored choice that is not writable is passed over. With no default set, the first calendar
    // in the list is taken.
    platform.defaults.setValue("calendar.target", "ro");
    EXPECT_EQ(service().targetCalendar()->id, "a");
    store.setDefaultCalendar("work");
    service().refresh(true);
    EXPECT_EQ(service().targetCalendar()->id, "work");
    // A valid stored choice beats the store's default, and takes effect without another refresh.
    platform.defaults.setValue("calendar.target", "home");
    EXPECT_EQ(service().targetCalendar()->id, "home");
}

TEST_F(CalendarServiceTest, DeletingAGoneEventDoesNothingAndAFailedOneKeepsItsLead) {
    store.add(timed(at(2026, 12, 16, 15), at(2026, 12, 16, 16)));
    startWithAccess();
    const DayEvent event = service().dayEvents().first();
    service().save(event, "Spotkanie", event.start, false, 15, "home");

    // Moving the clock gives the coming refresh a time of its own, so lastRefresh() shows whether
    // a removal caused one. The failed removal does refresh, but event and lead both stay.
    platform.clock.advance(5);
    store.failNext("brak uprawnień");
    service().remove(event);
    EXPECT_EQ(service().lastRefresh(), platform.clock.now());
    EXPECT_EQ(service().dayEvents().size(), 1);
    EXPECT_EQ(NotchLeads::load().size(), 1);

    service().remove(event);
    EXPECT_TRUE(service().dayEvents().isEmpty());
    EXPECT_TRUE(NotchLeads::load().isEmpty());

    platform.clock.advance(5);
    // The event is gone from the store, so the call ends early and lastRefresh() keeps its older
    // time.
    service().remove(event);
    EXPECT_NE(service().lastRefresh(), platform.clock.now());
}

}  // namespace

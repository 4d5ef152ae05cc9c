/*
 * Checks the month grid, the agenda and the event form, partly through their QML views and partly
 * through the models and layout code alone. The CalendarViews fixture stops the clock at a known
 * moment and provides a calendar store with one calendar. A test adds events, calls start() so
 * that CalendarService reads them, and then clicks or calls a model. The selected day lives in the
 * shared service, so the grid, the agenda and the test all act on the same one. Results are read
 * back from the views, the store, NotchLeads or Settings.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include "calendar/CalendarService.h"
#include "calendar/MonthLayout.h"
#include "calendar/NotchLeads.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/TimeZoneScope.h"
#include "support/ViewHarness.h"
#include "widgets/AgendaWidgetModel.h"
#include "widgets/EventFormModel.h"

namespace {

// Local time in the zone TimeZoneScope has set. The time defaults to midnight, so a bare date can
// be compared directly with selectedDay() or serve as the bounds of an all-day event.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// Sets the default locale of the whole process, which the expected Polish texts rely on. The
// destructor leaves the C locale behind, whatever was set before.
class PolishLocale {
public:
    PolishLocale() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    ~PolishLocale() { QLocale::setDefault(QLocale::c()); }
};

// Wednesday 16 December 2026, 14:20 in Warsaw, in Polish, with access.
class CalendarViews : public testing::Test {
protected:
    // The body runs after the members below are built, so the zone is already Warsaw when the
    // clock is set. The service is not started here: tests first add the events and calendars it
    // should find, then call start().
    CalendarViews() {
        platform.clock.setNow(at(2026, 12, 16, 14, 20));
        store.addCalendar("home", "Dom");
        store.setAuthorization(CalendarStore::Authorization::FullAccess);
    }
    void start() {
        CalendarService::shared().start();
        QCoreApplication::processEvents();
    }
    // Puts the event straight into the store, past the form and its checks. An all-day event ends
    // at the midnight after its last day, so one on the 16th runs from the 16th to the 17th.
    StoreEvent& add(const QDateTime& start, const QDateTime& end, const QString& title,
                    bool allDay = false, const QString& calendar = "home") {
        StoreEvent e;
        e.title = title;
        e.start = start;
        e.end = end;
        e.allDay = allDay;
        e.calendarId = calendar;
        return store.add(e);
    }
    static void click(QQuickItem* item) {
        ASSERT_TRUE(item);
        QTest::mouseClick(
            item->window(), Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    TimeZoneScope zone{"Europe/Warsaw"};
    PolishLocale polish;
    FakePlatform platform;
    FakeCalendarStore& store = platform.calendarStore;
};

TEST_F(CalendarViews, MonthLayoutFollowsTheLocalesFirstWeekday) {
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    const QDateTime now = at(2026, 12, 16);
    struct Case {
        QDateTime month;
        int days;
        // Empty cells before the 1st, counted from the locale's first weekday. With Monday first,
        // a month starting on Tuesday has 1 and one starting on Sunday has 6.
        int blanks;
        // Day of the month that is today, or 0 when the layout is for another month.
        int today;
    };
    const Case cases[] = {
        {at(2026, 6, 10), 30, 0, 0},   // starts on a Monday
        {at(2026, 2, 10), 28, 6, 0},   // starts on a Sunday
        {at(2028, 2, 1), 29, 1, 0},    // leap year
        {at(2026, 12, 31), 31, 1, 16}  // this month
    };
    for (const Case& c : cases) {
        const MonthLayout layout = MonthLayout::of(c.month, pl, now);
        EXPECT_EQ(layout.dayCount, c.days) << c.month.toString().toStdString();
        EXPECT_EQ(layout.leadingBlanks, c.blanks) << c.month.toString().toStdString();
        EXPECT_EQ(layout.today, c.today) << c.month.toString().toStdString();
    }
    const MonthLayout december = MonthLayout::of(now, pl, now);
    EXPECT_EQ(december.weekdaySymbols.size(), 7);
    EXPECT_EQ(december.weekdaySymbols.first(), pl.standaloneDayName(1, QLocale::NarrowFormat));
    EXPECT_TRUE(december.isWeekend(19, pl));   // Saturday
    EXPECT_FALSE(december.isWeekend(18, pl));  // Friday
    // Sunday first: a month starting on a Saturday has six blanks.
    EXPECT_EQ(MonthLayout::of(at(2026, 8, 1), QLocale(QLocale::English, QLocale::UnitedStates), now)
                  .leadingBlanks,
              6);
}

TEST_F(CalendarViews, MonthGridMarksTodaySelectionAndEventsAndPages) {
    add(at(2026, 12, 20, 10), at(2026, 12, 20, 11), "Koncert");
    add(at(2026, 12, 16, 18), at(2026, 12, 16, 19), "Dziś");
    start();
    ViewHarness view("CalendarWidget.qml", QSize(190, 180));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_EQ(view.find("monthTitle")->property("text").toString(), "Grudzień 2026");
    EXPECT_EQ(view.findAll("blank").size(), 1);  // 1 December 2026 is a Tuesday

    // Looks among the direct children of the day's cell for the named mark. A mark that is not
    // there gives false, just like a hidden one. The cell is looked up at each call, so the answer
    // is for the month shown at that moment.
    auto shown = [&](int day, const char* mark) {
        QQuickItem* cell = view.find("day-" + QString::number(day));
        for (QQuickItem* child : cell->childItems())
            if (child->objectName() == mark) return child->isVisible();
        return false;
    };
    EXPECT_TRUE(shown(16, "todayCircle"));
    EXPECT_FALSE(shown(16, "selectionRing"));  // today is selected, shown by its circle
    // Today has an event too, at 18:00, but its circle is shown without a dot.
    EXPECT_FALSE(shown(16, "eventDot"));
    EXPECT_TRUE(shown(20, "eventDot"));

    click(view.find("day-20"));
    EXPECT_EQ(CalendarService::shared().selectedDay(), at(2026, 12, 20));
    EXPECT_TRUE(shown(20, "selectionRing"));

    click(view.find("nextMonth"));
    EXPECT_EQ(view.find("monthTitle")->property("text").toString(), "Styczeń 2027");
    // Paging selects the first day of the new month. The 16th of January carries no circle, since
    // today is matched by its full date and not by the day number.
    EXPECT_TRUE(shown(1, "selectionRing"));
    EXPECT_FALSE(shown(16, "todayCircle"));

    click(view.find("monthTitle"));
    EXPECT_EQ(CalendarService::shared().selectedDay(), at(2026, 12, 16));
    EXPECT_EQ(view.find("monthTitle")->property("help").toString(), "Wróć do dzisiaj");
}

TEST_F(CalendarViews, AgendaTitlesAndEmptyTexts) {
    start();
    AgendaWidgetModel agenda;
    struct Case {
        int day;
        const char* title;
        const char* empty;
    };
    // Today and tomorrow have names of their own; other days, yesterday included, go by their
    // weekday. The text for an empty today differs from the rest, as earlier events may already be
    // over.
    const Case cases[] = {{16, "Dziś", "Na dziś nic więcej w planie"},
                          {17, "Jutro", "Nic w planie – kliknij +"},
                          {18, "Piątek", "Nic w planie – kliknij +"},
                          {15, "Wtorek", "Nic w planie – kliknij +"}};
    for (const Case& c : cases) {
        CalendarService::shared().selectDay(c.day);
        EXPECT_EQ(agenda.dayTitle(), c.title);
        EXPECT_EQ(agenda.emptyText(), c.empty);
    }
    DayEvent allDay;
    allDay.isAllDay = true;
    EXPECT_EQ(AgendaWidgetModel::timeText(allDay), "Cały dzień");
    DayEvent timed;
    timed.start = at(2026, 12, 16, 9);
    timed.end = at(2026, 12, 16, 10, 30);
    EXPECT_EQ(AgendaWidgetModel::timeText(timed), "09:00 – 10:30");
}

TEST_F(CalendarViews, AgendaSaysWhileTheCalendarsAreUnavailableAndShowsThemWhenBack) {
    add(at(2026, 12, 16, 15), at(2026, 12, 16, 16), "A");
    start();
    ViewHarness view("AgendaWidget.qml", QSize(250, 200));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    // Handling one event may post another, so the loop runs several rounds before the view is
    // checked.
    auto settled = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    const QString why = "Kalendarz niedostępny: miejsce serwera kalendarzy zajął inny program";
    store.setUnavailable(why);
    settled();
    EXPECT_TRUE(CalendarService::shared().dayEvents().isEmpty());
    QQuickItem* empty = view.find("emptyText");
    EXPECT_EQ(empty->property("text").toString(), why);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_LE(empty->property("contentWidth").toReal(), empty->width()) << "the reason is cut";
    EXPECT_LE(empty->mapToItem(view.root(), QPointF(0, 0)).x() + empty->width(), 250);
    EXPECT_FALSE(view.find("addButton")->isVisible()) << "a new event would have nowhere to go";

    // Event A stayed in the store all along, so it must come back without being added again.
    store.setUnavailable({});
    settled();
    ASSERT_EQ(CalendarService::shared().dayEvents().size(), 1);
    EXPECT_FALSE(view.find("emptyText")->isVisible());
    EXPECT_TRUE(view.find("addButton")->isVisible());
}

TEST_F(CalendarViews, AgendaDeletesInTwoStepsOneRowAtATime) {
    // The last argument makes this calendar read-only. Its all-day event is added last but listed
    // first, so the rows are 0 "Święto", 1 "A" and 2 "B".
    store.addCalendar("ro", "Święta", "Lokalne", false);
    add(at(2026, 12, 16, 15), at(2026, 12, 16, 16), "A");
    add(at(2026, 12, 16, 16), at(2026, 12, 16, 17), "B");
    add(at(2026, 12, 16), at(2026, 12, 17), "Święto", true, "ro");
    start();
    ViewHarness view("AgendaWidget.qml", QSize(250, 200));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    // The rows are made anew whenever the list changes.
    auto control = [&](int row, const char* name) -> QQuickItem* {
        // Rows removed with deleteLater() are still found until their deferred deletion is carried
        // out, so that is forced first. With any number of rows other than three the lookup gives
        // null, and click() then fails its assertion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QQuickItem*> rows = view.findAll("eventRow");
        return rows.size() == 3 ? view.findAll(name, rows[row]).value(0) : nullptr;
    };
    EXPECT_FALSE(control(0, "deleteControl")->isVisible());  // read-only
    click(control(1, "deleteCross"));
    // Asking to delete row 2 withdraws the question on row 1, so at most one of the two can be
    // confirmed. The first click on a cross deletes nothing yet.
    click(control(2, "deleteCross"));
    EXPECT_FALSE(control(1, "confirmDelete")->isVisible());
    EXPECT_TRUE(control(2, "confirmDelete")->isVisible());
    click(control(2, "confirmDelete"));
    QStringList left;
    for (const StoreEvent& e : store.events()) left << *e.title;
    EXPECT_EQ(left, (QStringList{"A", "Święto"}));
}

TEST_F(CalendarViews, AnotherDayClosesTheEditFormButMidnightDoesNot) {
    add(at(2026, 12, 16, 15), at(2026, 12, 16, 16), "A");
    start();
    AgendaWidgetModel agenda;
    agenda.edit(CalendarService::shared().dayEvents().first().id);
    EXPECT_EQ(agenda.content(), "edit");
    // Ten hours from 14:20 lead to 00:20 on the 17th. The selection was on today and moves along
    // with it, but the form being edited must survive that change.
    platform.clock.advance(10 * 3600);  // midnight
    QCoreApplication::processEvents();
    EXPECT_EQ(CalendarService::shared().selectedDay(), at(2026, 12, 17));
    EXPECT_EQ(agenda.content(), "edit");

    agenda.add();
    CalendarService::shared().selectDay(20);
    EXPECT_EQ(agenda.content(), "add");  // the new event's form stays
    agenda.formDone();
    EXPECT_EQ(agenda.content(), "list");
}

TEST_F(CalendarViews, NewEventsStartAtTheNextFullHourOrAtNine) {
    struct Case {
        QDateTime day;
        QDateTime now;
        QDateTime start;
    };
    // On the current day the next full hour is strictly later than now: 14:20 and 14:00 both give
    // 15:00, and 23:40 gives midnight of the next day. Another day gives nine o'clock. On 28 March
    // 2027 the hour from 02:00 does not exist in Warsaw, so 01:30 leads to 03:00.
    const Case cases[] = {
        {at(2026, 12, 16), at(2026, 12, 16, 14, 20), at(2026, 12, 16, 15)},
        {at(2026, 12, 16), at(2026, 12, 16, 23, 40), at(2026, 12, 17)},
        {at(2026, 12, 16), at(2026, 12, 16, 14), at(2026, 12, 16, 15)},
        {at(2026, 12, 18), at(2026, 12, 16, 14, 20), at(2026, 12, 18, 9)},
        {at(2027, 3, 28), at(2027, 3, 28, 1, 30), at(2027, 3, 28, 3)},  // clocks go forward
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventFormModel::proposedStart(c.day, c.now), c.start)
            << c.now.toString().toStdString();
}

// Every lead the form offers shows whole at the agenda's width: none lies
// past the form's edge, where the user would not look for it.
TEST_F(CalendarViews, NewEventFormFitsEveryLeadWhole) {
    start();
    ViewHarness view("AgendaWidget.qml", QSize(250, 152));
    click(view.find("addButton"));
    QQuickItem* title = view.find("titleField");
    ASSERT_TRUE(title);
    const QQuickItem* form = title->parentItem();
    const QRectF inside = form->mapRectToScene(QRectF(0, 0, form->width(), form->height()));
    QList<QQuickItem*> chips;
    // Walks the tree of visual children, because the chips share just the start of their names. A
    // std::function is used so that the lambda can call itself.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName().startsWith("lead-") && item->isVisible()) chips << item;
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    collect(view.root());
    ASSERT_EQ(chips.size(), 5);
    for (const QQuickItem* chip : chips) {
        const QRectF at = chip->mapRectToScene(QRectF(0, 0, chip->width(), chip->height()));
        // Half a pixel on each side allows for rounding; the whole chip must lie inside, not
        // merely touch the form.
        EXPECT_TRUE(inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at))
            << chip->objectName().toStdString() << " at " << at.x() << "," << at.y() << " "
            << at.width() << "x" << at.height() << " beyond the form's width " << inside.width();
    }
}

TEST_F(CalendarViews, NewEventFormSavesTrimmedTitleWithoutSecondsAndTheDefaultLead) {
    start();
    ViewHarness view("AgendaWidget.qml", QSize(250, 200));
    click(view.find("addButton"));
    ASSERT_EQ(view.countShown("titleField"), 1);
    // The model is a child object of the form's item, the title field's parent.
    EventFormModel* form = view.find("titleField")->parentItem()->findChild<EventFormModel*>();
    ASSERT_TRUE(form);
    QStringList selected;
    for (const QVariant& chip : form->leads())
        if (chip.toMap()["selected"].toBool()) selected << chip.toMap()["label"].toString();
    EXPECT_EQ(selected, QStringList{"15 min"});

    form->setTitle("   ");
    EXPECT_FALSE(form->canSave());
    form->setTitle("  Kawa z Olą\t");
    form->setTimeText("15:00");
    form->save();
    ASSERT_EQ(store.events().size(), 1);
    EXPECT_EQ(store.events()[0].title, "Kawa z Olą");
    EXPECT_EQ(store.events()[0].start, at(2026, 12, 16, 15));
    EXPECT_EQ(NotchLeads::load().value(0).lead, 15);
    EXPECT_EQ(view.countShown("titleField"), 0);  // saved, so closed

    // Saving closed the form, so the pointer to its model must not be used any more.
    form = nullptr;
    EventFormModel typed;
    typed.setDay(at(2026, 12, 16));
    // This model is made without QML, so the call the engine would make after setting the
    // properties is made by hand. The day has to be set before it.
    typed.componentComplete();
    typed.setDateText("31.02.2026");
    EXPECT_FALSE(typed.inputError().isEmpty());
    typed.setDateText("18.12.2026");
    EXPECT_TRUE(typed.inputError().isEmpty());
    EXPECT_EQ(typed.time().date(), QDate(2026, 12, 18));
}

TEST_F(CalendarViews, ALeadChosenAndClosedBecomesTheNextDefault) {
    start();
    EventFormModel form;
    form.setDay(at(2026, 12, 17));
    form.componentComplete();
    // The form is closed without a title and without save(), yet the chosen lead must be
    // remembered for the next new event.
    form.setLead(60);
    form.close();
    EXPECT_EQ(Settings::newEventLead.value(), 60);
}

TEST_F(CalendarViews, EditedAllDayEventsShowTheirStoredLeadFromNine) {
    StoreEvent& e = add(at(2026, 12, 16), at(2026, 12, 17), "Urlop", true);
    const QString itemId = e.itemId;
    start();
    const DayEvent shown = CalendarService::shared().dayEvents().first();
    struct Case {
        // Minutes before the event's start, which is midnight for an all-day event, while the
        // chips count from nine o'clock, 540 minutes later. So 900 shows as 900 + 540 = 1440 and
        // -540 as 0. With -500 the sum is 40, which no chip offers, and no stored lead selects the
        // chip with the value -1.
        std::optional<qint64> stored;
        std::optional<int> selected;
    };
    // The case of -500 has to stay last: its entry is still stored when the form after the loop is
    // saved.
    for (const Case c :
         {Case{900, 1440}, Case{-540, 0}, Case{std::nullopt, -1}, Case{-500, std::nullopt}}) {
        NotchLeads::save(
            c.stored
                ? QList<NotchLeads::Entry>{{itemId, "Urlop",
                                            double(at(2026, 12, 16).toSecsSinceEpoch()), *c.stored}}
                : QList<NotchLeads::Entry>{});
        EventFormModel form;
        form.setDay(at(2026, 12, 16));
        form.setExistingId(shown.id);
        form.componentComplete();
        EXPECT_TRUE(form.allDay());
        EXPECT_EQ(form.time(), at(2026, 12, 16, 9));
        std::optional<int> selected;
        for (const QVariant& chip : form.leads())
            if (chip.toMap()["selected"].toBool()) selected = chip.toMap()["value"].toInt();
        EXPECT_EQ(selected, c.selected);
    }
    // A lead none of the chips shows is kept when saved untouched.
    EventFormModel form;
    form.setDay(at(2026, 12, 16));
    form.setExistingId(shown.id);
    form.componentComplete();
    form.save();
    EXPECT_EQ(NotchLeads::load().value(0).lead, -500);
}

TEST_F(CalendarViews, TheCalendarChipCyclesThroughTheWritableCalendars) {
    start();
    EventFormModel single;
    single.setDay(at(2026, 12, 17));
    single.componentComplete();
    single.nextCalendar();
    EXPECT_EQ(single.calendarTitle(), "Dom");

    // "Praca" is added before "Klub", but the chip is expected to go through the titles in
    // alphabetical order. The refresh comes before the new form is made, so that the form finds
    // all three calendars.
    store.addCalendar("work", "Praca");
    store.addCalendar("club", "Klub");
    CalendarService::shared().refresh(true);
    EventFormModel form;
    form.setDay(at(2026, 12, 17));
    form.componentComplete();
    QStringList seen{form.calendarTitle()};
    // Three steps through three calendars end at the first one again.
    for (int i = 0; i < 3; ++i) {
        form.nextCalendar();
        seen << form.calendarTitle();
    }
    EXPECT_EQ(seen, (QStringList{"Dom", "Klub", "Praca", "Dom"}));
}

}  // namespace

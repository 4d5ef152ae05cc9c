/*
 * Runs a calendar store over a temporary folder in which directories are calendars and .ics files
 * hold their events. Tests either write raw iCalendar text through writeFile, wrap and seriesFile
 * or go through the store's own save and remove, then check what events returns for a time window.
 * The helpers describe and startsOf turn results into sorted strings, so those comparisons do not
 * depend on the order of the results. The fixture sets the zone to Europe/Warsaw, and the expected
 * wall-clock times count on it. The later tests use series with huge numbers of instances and hold
 * the results to the OccurrenceBudget limits.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/linux/IcalEvents.h"
#include "platform/linux/IcsCalendarFolder.h"
#include "support/QtPrinters.h"
#include "support/TimeZoneScope.h"

namespace {

// Gives a local time, so under the fixture's zone at(2026, 12, 24) is Warsaw midnight, or 23:00
// UTC on the 23rd. That one-hour winter offset explains the expected values of the series written
// in UTC.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Creates the calendar's directory on the way, so a test can name a calendar just by writing into
// it. The file is closed, and its text flushed, when the function returns, before a store reads
// it. A failed ASSERT leaves only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The events must end with their own line break, because END:VCALENDAR is appended directly after
// them.
QByteArray wrap(const QByteArray& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

// One line per event, with "(brak)" for a missing title and " cały" for an all-day event. Times
// are cut to minutes, so tests that care about seconds use startsOf instead.
QStringList describe(const QList<StoreEvent>& events) {
    QStringList out;
    for (const StoreEvent& e : events)
        out << e.title.value_or("(brak)") + " " + e.start.toString("yyyy-MM-dd HH:mm") + "–" +
                   e.end.toString("yyyy-MM-dd HH:mm") + (e.allDay ? " cały" : "");
    out.sort();
    return out;
}

// Puts a hand-written expectation into the same string order that describe uses, so a test may
// list its events in any order.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Members are built in the order they are declared: the zone is set first, and dir must exist
// before folder takes its path. googletest builds a new fixture for each test, so no files carry
// over from one to the next.
class IcsCalendarFolderTest : public testing::Test {
protected:
    // The directory name doubles as the calendar's id, which is what save expects as its second
    // field.
    QString calendarDir(const QString& id) const { return dir.path() + "/" + id; }

    TimeZoneScope zone{"Europe/Warsaw"};
    QTemporaryDir dir;
    IcsCalendarFolder folder{dir.path()};
};

TEST_F(IcsCalendarFolderTest, AnEmptyFolderGetsThePersonalCalendar) {
    folder.ensurePersonalCalendar();
    const CalendarStore::Calendars calendars = folder.calendars();
    ASSERT_EQ(calendars.all.size(), 1);
    EXPECT_EQ(calendars.all[0].id, "personal");
    EXPECT_EQ(calendars.all[0].title, "Kalendarz");
    EXPECT_TRUE(calendars.all[0].writable);
    EXPECT_EQ(calendars.defaultId, "personal");

    // One already there is left alone.
    QDir(dir.path()).rename("personal", "praca");
    // After the rename no calendar has the id "personal", yet the count must stay at one. What
    // matters is whether there is any calendar, not whether that id exists.
    folder.ensurePersonalCalendar();
    EXPECT_EQ(folder.calendars().all.size(), 1);
}

TEST_F(IcsCalendarFolderTest, ReadsNamesColoursZonesAndRepeats) {
    writeFile(calendarDir("work") + "/displayname", "Praca\n");
    writeFile(calendarDir("work") + "/color", "#ff0000\n");
    // 09:00 in New York in December is 14:00 UTC, hence 15:00 in the expected Warsaw times.
    writeFile(calendarDir("work") + "/zoned.ics",
              wrap("BEGIN:VEVENT\r\nUID:z1\r\nSUMMARY:Nowy Jork\r\n"
                   "DTSTART;TZID=America/New_York:20261216T090000\r\n"
                   "DTEND;TZID=America/New_York:20261216T100000\r\nEND:VEVENT\r\n"));
    // The Wednesdays from 2 December 2026 are the 2nd, 9th, 16th, 23rd and 30th. EXDATE drops the
    // 9th, and the second VEVENT, tied to the series by the same UID and a RECURRENCE-ID, replaces
    // the 16th with a later, retitled one. Three plain instances and one changed one remain.
    writeFile(calendarDir("work") + "/weekly.ics",
              wrap("BEGIN:VEVENT\r\nUID:w1\r\nSUMMARY:Stand-up\r\n"
                   "DTSTART;TZID=Europe/Warsaw:20261202T093000\r\nDURATION:PT15M\r\n"
                   "RRULE:FREQ=WEEKLY;BYDAY=WE\r\n"
                   "EXDATE;TZID=Europe/Warsaw:20261209T093000\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:w1\r\nSUMMARY:Stand-up później\r\n"
                   "RECURRENCE-ID;TZID=Europe/Warsaw:20261216T093000\r\n"
                   "DTSTART;TZID=Europe/Warsaw:20261216T110000\r\n"
                   "DTEND;TZID=Europe/Warsaw:20261216T111500\r\nEND:VEVENT\r\n"));
    // An all-day DTEND is exclusive, so this event covers the 24th to the 26th and ends at
    // midnight on the 27th. The second event has neither zone nor end: it is read on the local
    // wall clock and ends when it starts.
    writeFile(calendarDir("home") + "/day.ics",
              wrap("BEGIN:VEVENT\r\nUID:d1\r\nDTSTART;VALUE=DATE:20261224\r\n"
                   "DTEND;VALUE=DATE:20261227\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:f1\r\nSUMMARY:Pływające\r\nDTSTART:20261215T180000\r\n"
                   "END:VEVENT\r\n"));
    // An unreadable file must add nothing and must not keep day.ics in the same directory from
    // being read.
    writeFile(calendarDir("home") + "/broken.ics", "BEGIN:VCALENDAR\r\ngarbage");

    const CalendarStore::Calendars calendars = folder.calendars();
    ASSERT_EQ(calendars.all.size(), 2);
    // The title comes from the displayname file without its trailing line break. The "home"
    // directory has no such file, so its title falls back to the directory name.
    EXPECT_EQ(calendars.all[1].title, "Praca");
    EXPECT_EQ(calendars.all[1].color, QColor("#ff0000"));
    EXPECT_EQ(calendars.all[0].title, "home");
    // No calendar has the id "personal" here, and neither of the two present is picked as the
    // default in its place.
    EXPECT_FALSE(calendars.defaultId);

    EXPECT_EQ(describe(folder.events(at(2026, 12, 1), at(2027, 1, 1))),
              sorted({"(brak) 2026-12-24 00:00–2026-12-27 00:00 cały",
                      "Pływające 2026-12-15 18:00–2026-12-15 18:00",
                      "Stand-up później 2026-12-16 11:00–2026-12-16 11:15",
                      "Stand-up 2026-12-02 09:30–2026-12-02 09:45",
                      "Stand-up 2026-12-23 09:30–2026-12-23 09:45",
                      "Stand-up 2026-12-30 09:30–2026-12-30 09:45",
                      "Nowy Jork 2026-12-16 15:00–2026-12-16 16:00"}));
    // Occurrences far from the series' start, across a change to summer time.
    EXPECT_EQ(describe(folder.events(at(2027, 3, 31), at(2027, 4, 1))),
              QStringList{"Stand-up 2027-03-31 09:30–2027-03-31 09:45"});
}

TEST_F(IcsCalendarFolderTest, SavesEditsAndRemovesEventsInFiles) {
    folder.ensurePersonalCalendar();
    // A request without an event id creates an event. The fields after it are calendar id, title,
    // start, end and the all-day flag.
    const auto created = folder.save(
        {std::nullopt, "personal", "Dentysta", at(2026, 12, 18, 10), at(2026, 12, 18, 11), false});
    // Results are variants, and std::get throws on the wrong alternative, so the ASSERT has to
    // come first.
    ASSERT_TRUE(std::holds_alternative<StoreEvent>(created));
    const StoreEvent event = std::get<StoreEvent>(created);
    EXPECT_EQ(QDir(calendarDir("personal")).entryList({"*.ics"}),
              QStringList{event.itemId + ".ics"});

    // Another reader of the same folder sees it.
    IcsCalendarFolder reread(dir.path());
    EXPECT_EQ(describe(reread.events(at(2026, 12, 18), at(2026, 12, 19))),
              QStringList{"Dentysta 2026-12-18 10:00–2026-12-18 11:00"});

    // The edit goes through the second store while the checks below ask the first one, so folder
    // has to notice a file changed behind its back. The end is exclusive: 19th to 20th is a single
    // whole day.
    const auto moved = reread.save(
        {event.eventId, "personal", "Dentysta", at(2026, 12, 19), at(2026, 12, 20), true});
    ASSERT_TRUE(std::holds_alternative<StoreEvent>(moved));
    EXPECT_EQ(describe(folder.events(at(2026, 12, 18), at(2026, 12, 21))),
              QStringList{"Dentysta 2026-12-19 00:00–2026-12-20 00:00 cały"});
    // The id handed out at creation still finds the event after its start and its all-day flag
    // have changed.
    ASSERT_TRUE(folder.event(event.eventId));
    EXPECT_TRUE(folder.event(event.eventId)->allDay);

    EXPECT_TRUE(std::holds_alternative<CalendarStore::NoSuchCalendar>(
        folder.save({std::nullopt, "nope", "x", at(2026, 12, 18), at(2026, 12, 18), false})));
    // The calendar part of this id exists and only the event is missing, which sets this failure
    // apart from the unknown calendar above.
    EXPECT_TRUE(std::holds_alternative<CalendarStore::NoSuchEvent>(
        folder.save({QString("personal/missing"), "personal", "x", at(2026, 12, 18),
                     at(2026, 12, 18), false})));

    // The result is empty on success and holds something on failure. So the first removal is
    // expected to be false, and the repeated one, with the file already gone, to be true.
    EXPECT_FALSE(folder.remove(event.eventId));
    EXPECT_TRUE(QDir(calendarDir("personal")).entryList({"*.ics"}).isEmpty());
    EXPECT_TRUE(folder.remove(event.eventId));
}

TEST_F(IcsCalendarFolderTest, OneOccurrenceOfASeriesChangesOrGoesAlone) {
    // Five instances at 07:00 UTC, which is 08:00 in Warsaw, from 14 to 18 December. The test
    // changes the 15th and removes the 16th.
    writeFile(calendarDir("home") + "/daily.ics",
              wrap("BEGIN:VEVENT\r\nUID:s1\r\nSUMMARY:Spacer\r\nDTSTART:20261214T070000Z\r\n"
                   "DTEND:20261214T080000Z\r\nRRULE:FREQ=DAILY;COUNT=5\r\nEND:VEVENT\r\n"));
    const QList<StoreEvent> before = folder.events(at(2026, 12, 1), at(2027, 1, 1));
    ASSERT_EQ(before.size(), 5);
    // Picking by index needs events to return the instances in order of their start.
    const StoreEvent second = before[1];
    const StoreEvent third = before[2];
    // The item id is the UID, not the name of the file daily.ics, and is shared by the whole
    // series. The event id differs for each occurrence, which lets save and remove act on one
    // alone.
    EXPECT_EQ(second.itemId, "s1");
    EXPECT_NE(second.eventId, third.eventId);

    ASSERT_TRUE(std::holds_alternative<StoreEvent>(
        folder.save({second.eventId, "home", "Spacer z psem", at(2026, 12, 15, 18),
                     at(2026, 12, 15, 19), false})));
    EXPECT_FALSE(folder.remove(third.eventId));

    // A store that has seen none of the edits must get the same picture, so both the change and
    // the removal have to be in the files.
    IcsCalendarFolder reread(dir.path());
    EXPECT_EQ(describe(reread.events(at(2026, 12, 1), at(2027, 1, 1))),
              sorted({"Spacer z psem 2026-12-15 18:00–2026-12-15 19:00",
                      "Spacer 2026-12-14 08:00–2026-12-14 09:00",
                      "Spacer 2026-12-17 08:00–2026-12-17 09:00",
                      "Spacer 2026-12-18 08:00–2026-12-18 09:00"}));
    // The changed occurrence keeps its identity for the next edit.
    ASSERT_TRUE(reread.event(second.eventId));
    EXPECT_EQ(reread.event(second.eventId)->title, "Spacer z psem");
}

// Sorts its own copy by start and keeps seconds. When there are fewer than count events it returns
// them all, so an empty result compares equal to an empty expectation.
QStringList startsOf(QList<StoreEvent> events, int count) {
    std::sort(events.begin(), events.end(),
              [](const StoreEvent& a, const StoreEvent& b) { return a.start < b.start; });
    QStringList starts;
    for (const StoreEvent& e : events.mid(0, count))
        starts << e.start.toString("yyyy-MM-dd HH:mm:ss");
    return starts;
}

// The uid also serves as the title. startAndRule must end with a line break, since END:VEVENT
// follows directly.
QByteArray seriesFile(const QByteArray& uid, const QByteArray& startAndRule) {
    return wrap("BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + uid + "\r\n" + startAndRule +
                "END:VEVENT\r\n");
}

// Series begun long ago whose instances today only a skip ahead reaches: the
// first ones of the day are the rule's own, on its phase and within its count.
TEST_F(IcsCalendarFolderTest, SeriesFromLongAgoYieldTheirInstancesToday) {
    // The expected starts are Warsaw times. For every seventh second, midnight lies 1798066787
    // seconds after the start, which leaves 6 when divided by 7, so the first hit comes one second
    // later, at 00:00:01.
    struct Case {
        const char* name;
        QByteArray startAndRule;
        // Empty when the count ran out before the day. A daily COUNT of 20000 from 1970 ends in
        // October 2024, while with 30000 the 24th of December 2026 is number 20812 and still
        // belongs to the series.
        QStringList firstToday;
    };
    // The start fixes the phase even where the rule overrides a part of it: with BYSECOND=5 the
    // second 13 of DTSTART is dropped, but the thirteen-minute steps still count from its minute.
    // The five-hour rule without a zone counts wall-clock hours: 499464 of them up to midnight
    // leave 4 when divided by 5, so the first is 01:00.
    const QList<Case> cases = {
        {"every second",
         "DTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY\r\n",
         {"2026-12-24 00:00:00", "2026-12-24 00:00:01", "2026-12-24 00:00:02"}},
        {"every seventh second",
         "DTSTART:19700101T000013Z\r\nRRULE:FREQ=SECONDLY;INTERVAL=7\r\n",
         {"2026-12-24 00:00:01", "2026-12-24 00:00:08", "2026-12-24 00:00:15"}},
        {"every thirteenth minute at its fifth second",
         "DTSTART:19700101T000013Z\r\nRRULE:FREQ=MINUTELY;INTERVAL=13;BYSECOND=5\r\n",
         {"2026-12-24 00:02:05", "2026-12-24 00:15:05", "2026-12-24 00:28:05"}},
        {"every minute, last of its set",
         "DTSTART:19700101T000000Z\r\nRRULE:FREQ=MINUTELY;BYDAY=MO,TU,WE,TH,FR,SA,SU;"
         "BYSETPOS=-1\r\n",
         {"2026-12-24 00:00:00", "2026-12-24 00:01:00", "2026-12-24 00:02:00"}},
        {"every hour of every day until 9999",
         "DTSTART:19700101T000000Z\r\nRRULE:FREQ=DAILY;UNTIL=99991231T000000Z;BYHOUR=0,1,2,3,4,"
         "5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23\r\n",
         {"2026-12-24 00:00:00", "2026-12-24 01:00:00", "2026-12-24 02:00:00"}},
        {"every fifth hour of the wall clock",
         "DTSTART:19700101T000000\r\nRRULE:FREQ=HOURLY;INTERVAL=5\r\n",
         {"2026-12-24 01:00:00", "2026-12-24 06:00:00", "2026-12-24 11:00:00"}},
        {"two thousand million seconds, still running",
         "DTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY;COUNT=2000000000\r\n",
         {"2026-12-24 00:00:00", "2026-12-24 00:00:01", "2026-12-24 00:00:02"}},
        {"a thousand million seconds, over in 2001",
         "DTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY;COUNT=1000000000\r\n",
         {}},
        {"thirty thousand whole days",
         "DTSTART;VALUE=DATE:19700101\r\nRRULE:FREQ=DAILY;COUNT=30000\r\n",
         {"2026-12-24 00:00:00"}},
        {"twenty thousand days, over in 2024",
         "DTSTART;VALUE=DATE:19700101\r\nRRULE:FREQ=DAILY;COUNT=20000\r\n",
         {}},
        {"five thousand Thursdays",
         "DTSTART:19700101T120000Z\r\nRRULE:FREQ=WEEKLY;COUNT=5000\r\n",
         {"2026-12-24 13:00:00"}},
        {"a weekly meeting since 2015",
         "DTSTART;TZID=Europe/Warsaw:20150105T093000\r\nRRULE:FREQ=WEEKLY;BYDAY=TH\r\n",
         {"2026-12-24 09:30:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so nothing but its one series can show up in the
        // day.
        QTemporaryDir one;
        writeFile(one.path() + "/home/series.ics", seriesFile("s", c.startAndRule));
        IcsCalendarFolder reader(one.path());
        const QList<StoreEvent> today = reader.events(at(2026, 12, 24), at(2026, 12, 25));
        EXPECT_EQ(startsOf(today, 3), c.firstToday);
        // A rule of every second has 86400 instances a day, so the budget has to cut the list, and
        // startsOf above shows that it keeps the earliest.
        EXPECT_LE(today.size(), OccurrenceBudget::kPerEventDay);
        // Also guards the window's edge: the whole day of the 23rd ends exactly at midnight and
        // must not count as part of the 24th.
        for (const StoreEvent& e : today) {
            EXPECT_EQ(e.start.date(), QDate(2026, 12, 24))
                << qPrintable(e.start.toString(Qt::ISODate));
        }
        // What the agenda shows is found again for editing.
        if (!today.isEmpty()) {
            // The id of the last instance must lead back to that same start, not to the beginning
            // of the series.
            const std::optional<StoreEvent> found = reader.event(today.last().eventId);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->start, today.last().start);
        }
    }
}

// A month of a rule of every second marks every day, a bounded number of
// times each, and a query of a thousand years stays as bounded.
TEST_F(IcsCalendarFolderTest, DenseSeriesAreBoundedPerDayAndPerEvent) {
    writeFile(calendarDir("home") + "/seconds.ics",
              seriesFile("s",
                         "DTSTART:19700101T000000Z\r\nDURATION:PT1H\r\n"
                         "RRULE:FREQ=SECONDLY\r\n"));
    const QList<StoreEvent> december = folder.events(at(2026, 12, 1), at(2027, 1, 1));
    QMap<QDate, int> perDay;
    for (const StoreEvent& e : december) ++perDay[e.start.date()];
    // The hour before the month runs into it.
    EXPECT_EQ(perDay.firstKey(), QDate(2026, 11, 30));
    // With 30 November and the 31 days of December there are 32 days, so the budget may not be
    // used up before the month ends.
    EXPECT_EQ(perDay.lastKey(), QDate(2026, 12, 31));
    EXPECT_EQ(perDay.size(), 32);
    for (int count : perDay) EXPECT_LE(count, OccurrenceBudget::kPerEventDay);
    EXPECT_LE(december.size(), OccurrenceBudget::kPerEvent);
    for (const StoreEvent& e : december) {
        // An instance that ends exactly when the window opens lies outside it, hence the strict
        // comparison.
        EXPECT_GT(e.end, at(2026, 12, 1));
        EXPECT_EQ(e.start.secsTo(e.end), 3600);
    }

    const QList<StoreEvent> ages = folder.events(at(2026, 12, 1), at(3026, 12, 1));
    EXPECT_LE(ages.size(), OccurrenceBudget::kPerEvent);
    // The hour that starts at 23:00:00 ends exactly at midnight, so the first one to reach into
    // the window starts a second later. Even over a thousand years the budget must not skip this
    // earliest instance.
    EXPECT_EQ(startsOf(ages, 1), QStringList{"2026-11-30 23:00:01"});
}

// A thousand small files of hostile rules from 1970: every query comes back
// bounded, with true instances of the window only.
TEST_F(IcsCalendarFolderTest, AFolderOfHostileRulesIsBounded) {
    const QList<QByteArray> rules = {
        "RRULE:FREQ=SECONDLY\r\n",
        "RRULE:FREQ=MINUTELY;BYDAY=MO,TU,WE,TH,FR,SA,SU;BYSETPOS=-1\r\n",
        "RRULE:FREQ=DAILY;UNTIL=99991231T000000Z;BYHOUR=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,"
        "16,17,18,19,20,21,22,23\r\n",
    };
    for (int i = 0; i < 1000; ++i) {
        // Padding to four digits gives ids such as "0005", which toInt below turns back into 5 to
        // find the rule the file was given.
        const QByteArray uid = QByteArray::number(i).rightJustified(4, '0');
        writeFile(calendarDir("flood") + "/" + uid + ".ics",
                  seriesFile(uid, "DTSTART:19700101T000000Z\r\nDTEND:19700101T010000Z\r\n" +
                                      rules[i % rules.size()]));
    }
    struct Window {
        const char* name;
        QDateTime from;
        QDateTime to;
    };
    // The windows grow from one day to 1001 days, and the same limit per query has to hold for
    // each.
    const QList<Window> windows = {
        {"a day", at(2026, 12, 24), at(2026, 12, 25)},
        {"a month", at(2026, 12, 1), at(2027, 1, 1)},
        {"a reminder window", at(2026, 12, 23, 18), at(2029, 9, 19, 18)},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const QList<StoreEvent> events = folder.events(w.from, w.to);
        EXPECT_GT(events.size(), 0);
        EXPECT_LE(events.size(), OccurrenceBudget::kPerQuery);
        QMap<QString, int> perEvent;
        for (const StoreEvent& e : events) {
            ++perEvent[e.itemId];
            // An event belongs to the window when the two overlap. Those merely touching an edge
            // do not count.
            EXPECT_TRUE(e.start < w.to && e.end > w.from)
                << qPrintable(e.start.toString(Qt::ISODate));
            const int rule = e.itemId.toInt() % int(rules.size());
            const QTime time = e.start.toUTC().time();
            // Seconds past the last instant the rule allows, taken in UTC because the series start
            // there. File 0005 has rule 2, on the full hour, so a start at 23:10:05 would give 605
            // instead of 0. The rule of every second has no grid to miss.
            const int offGrid = rule == 1   ? time.second()
                                : rule == 2 ? time.minute() * 60 + time.second()
                                            : 0;
            EXPECT_EQ(offGrid, 0) << qPrintable(e.start.toString(Qt::ISODate));
        }
        for (int count : perEvent) EXPECT_LE(count, OccurrenceBudget::kPerEvent);
    }
    // The first file's instances of the day: its last hour of yesterday,
    // then today from midnight on.
    const QList<StoreEvent> day = folder.events(at(2026, 12, 24), at(2026, 12, 25));
    QList<StoreEvent> first;
    for (const StoreEvent& e : day)
        if (e.itemId == "0000") first << e;
    // Instances from 23:00:01 to 23:59:59 make 3599 that begin yesterday. They must not use up the
    // budget of today, so the check below looks for the one at midnight itself.
    EXPECT_EQ(startsOf(first, 2), (QStringList{"2026-12-23 23:00:01", "2026-12-23 23:00:02"}));
    EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                            [](const StoreEvent& e) { return e.start == at(2026, 12, 24); }));
}

}  // namespace

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/IcsCalendarFolder.h"
#include "support/QtPrinters.h"
#include "support/TimeZoneScope.h"

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray wrap(const QByteArray& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

QStringList describe(const QList<StoreEvent>& events) {
    QStringList out;
    for (const StoreEvent& e : events)
        out << e.title.value_or("(brak)") + " " + e.start.toString("yyyy-MM-dd HH:mm") + "–" +
                   e.end.toString("yyyy-MM-dd HH:mm") + (e.allDay ? " cały" : "");
    out.sort();
    return out;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

class IcsCalendarFolderTest : public testing::Test {
protected:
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
    folder.ensurePersonalCalendar();
    EXPECT_EQ(folder.calendars().all.size(), 1);
}

TEST_F(IcsCalendarFolderTest, ReadsNamesColoursZonesAndRepeats) {
    writeFile(calendarDir("work") + "/displayname", "Praca\n");
    writeFile(calendarDir("work") + "/color", "#ff0000\n");
    writeFile(calendarDir("work") + "/zoned.ics",
              wrap("BEGIN:VEVENT\r\nUID:z1\r\nSUMMARY:Nowy Jork\r\n"
                   "DTSTART;TZID=America/New_York:20261216T090000\r\n"
                   "DTEND;TZID=America/New_York:20261216T100000\r\nEND:VEVENT\r\n"));
    writeFile(calendarDir("work") + "/weekly.ics",
              wrap("BEGIN:VEVENT\r\nUID:w1\r\nSUMMARY:Stand-up\r\n"
                   "DTSTART;TZID=Europe/Warsaw:20261202T093000\r\nDURATION:PT15M\r\n"
                   "RRULE:FREQ=WEEKLY;BYDAY=WE\r\n"
                   "EXDATE;TZID=Europe/Warsaw:20261209T093000\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:w1\r\nSUMMARY:Stand-up później\r\n"
                   "RECURRENCE-ID;TZID=Europe/Warsaw:20261216T093000\r\n"
                   "DTSTART;TZID=Europe/Warsaw:20261216T110000\r\n"
                   "DTEND;TZID=Europe/Warsaw:20261216T111500\r\nEND:VEVENT\r\n"));
    writeFile(calendarDir("home") + "/day.ics",
              wrap("BEGIN:VEVENT\r\nUID:d1\r\nDTSTART;VALUE=DATE:20261224\r\n"
                   "DTEND;VALUE=DATE:20261227\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:f1\r\nSUMMARY:Pływające\r\nDTSTART:20261215T180000\r\n"
                   "END:VEVENT\r\n"));
    writeFile(calendarDir("home") + "/broken.ics", "BEGIN:VCALENDAR\r\ngarbage");

    const CalendarStore::Calendars calendars = folder.calendars();
    ASSERT_EQ(calendars.all.size(), 2);
    EXPECT_EQ(calendars.all[1].title, "Praca");
    EXPECT_EQ(calendars.all[1].color, QColor("#ff0000"));
    EXPECT_EQ(calendars.all[0].title, "home");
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
    const auto created = folder.save(
        {std::nullopt, "personal", "Dentysta", at(2026, 12, 18, 10), at(2026, 12, 18, 11), false});
    ASSERT_TRUE(std::holds_alternative<StoreEvent>(created));
    const StoreEvent event = std::get<StoreEvent>(created);
    EXPECT_EQ(QDir(calendarDir("personal")).entryList({"*.ics"}),
              QStringList{event.itemId + ".ics"});

    // Another reader of the same folder sees it.
    IcsCalendarFolder reread(dir.path());
    EXPECT_EQ(describe(reread.events(at(2026, 12, 18), at(2026, 12, 19))),
              QStringList{"Dentysta 2026-12-18 10:00–2026-12-18 11:00"});

    const auto moved = reread.save(
        {event.eventId, "personal", "Dentysta", at(2026, 12, 19), at(2026, 12, 20), true});
    ASSERT_TRUE(std::holds_alternative<StoreEvent>(moved));
    EXPECT_EQ(describe(folder.events(at(2026, 12, 18), at(2026, 12, 21))),
              QStringList{"Dentysta 2026-12-19 00:00–2026-12-20 00:00 cały"});
    ASSERT_TRUE(folder.event(event.eventId));
    EXPECT_TRUE(folder.event(event.eventId)->allDay);

    EXPECT_TRUE(std::holds_alternative<CalendarStore::NoSuchCalendar>(
        folder.save({std::nullopt, "nope", "x", at(2026, 12, 18), at(2026, 12, 18), false})));
    EXPECT_TRUE(std::holds_alternative<CalendarStore::NoSuchEvent>(
        folder.save({QString("personal/missing"), "personal", "x", at(2026, 12, 18),
                     at(2026, 12, 18), false})));

    EXPECT_FALSE(folder.remove(event.eventId));
    EXPECT_TRUE(QDir(calendarDir("personal")).entryList({"*.ics"}).isEmpty());
    EXPECT_TRUE(folder.remove(event.eventId));
}

TEST_F(IcsCalendarFolderTest, OneOccurrenceOfASeriesChangesOrGoesAlone) {
    writeFile(calendarDir("home") + "/daily.ics",
              wrap("BEGIN:VEVENT\r\nUID:s1\r\nSUMMARY:Spacer\r\nDTSTART:20261214T070000Z\r\n"
                   "DTEND:20261214T080000Z\r\nRRULE:FREQ=DAILY;COUNT=5\r\nEND:VEVENT\r\n"));
    const QList<StoreEvent> before = folder.events(at(2026, 12, 1), at(2027, 1, 1));
    ASSERT_EQ(before.size(), 5);
    const StoreEvent second = before[1];
    const StoreEvent third = before[2];
    EXPECT_EQ(second.itemId, "s1");
    EXPECT_NE(second.eventId, third.eventId);

    ASSERT_TRUE(std::holds_alternative<StoreEvent>(
        folder.save({second.eventId, "home", "Spacer z psem", at(2026, 12, 15, 18),
                     at(2026, 12, 15, 19), false})));
    EXPECT_FALSE(folder.remove(third.eventId));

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

}  // namespace

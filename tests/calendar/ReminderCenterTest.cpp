/*
 * Checks when reminders fall due, which lead they carry, and when they make a sound. The fixture
 * opens a fake store with access at 09:00. Tests add events, move the clock and call refresh(),
 * which builds the pending list from events, global leads, stored leads and past dismissals.
 * Dismissals are kept in the settings under keys made of item, start and lead, and the same text
 * is the id of a reminder. The last test leaves the refreshing to the timers.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QSignalSpy>

#include "calendar/CalendarService.h"
#include "calendar/NotchLeads.h"
#include "calendar/ReminderCenter.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/TimeZoneScope.h"

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// Wednesday 16 December 2026, 09:00 in Warsaw, with calendar access.
class ReminderCenterTest : public testing::Test {
protected:
    ReminderCenterTest() {
        // Clock, calendar and access are set before the service starts, so that it begins with
        // access on the right day.
        platform.clock.setNow(at(2026, 12, 16, 9));
        store.addCalendar("home", "Dom", "Lokalne", true, Qt::darkCyan);
        store.setAuthorization(CalendarStore::Authorization::FullAccess);
        CalendarService::shared().start();
        QCoreApplication::processEvents();
    }
    ReminderCenter& center() { return ReminderCenter::shared(); }
    StoreEvent& add(const QDateTime& start, const QDateTime& end,
                    const QString& title = "Spotkanie") {
        StoreEvent e;
        e.title = title;
        e.start = start;
        e.end = end;
        return store.add(e);
    }
    QStringList ids() const {
        QStringList list;
        for (const EventReminder& r : ReminderCenter::shared().pending()) list << r.id;
        return list;
    }
    qsizetype sounds() const { return platform.sounds.played.size(); }

    TimeZoneScope zone{"Europe/Warsaw"};
    FakePlatform platform;
    FakeCalendarStore& store = platform.calendarStore;
};

TEST_F(ReminderCenterTest, LeadListReadsSignedDecimalPiecesOnly) {
    struct Case {
        std::optional<QString> stored;
        QList<qint64> leads;
    };
    // No stored value gives the default of 15, while an empty string means no leads at all. A
    // piece with a space before it is skipped, as is one too large for the type or above 1438560.
    // The rest is sorted, and duplicates stay: "+7,60,7" gives 7, 7, 60.
    const Case cases[] = {
        {std::nullopt, {15}},
        {"", {}},
        {"30,abc,, 15,-5", {-5, 30}},
        {"+7,60,7", {7, 7, 60}},
        {"99999999999999999999,1438561,1438560", {1438560}},
    };
    for (const Case& c : cases) {
        if (c.stored)
            Settings::reminderLeads.set(*c.stored);
        else
            platform.defaults.remove("reminders.leads");
        EXPECT_EQ(ReminderCenter::leadMinutes(), c.leads)
            << c.stored.value_or("absent").toStdString();
    }
    ReminderCenter::saveLeadMinutes({60, 15});
    EXPECT_EQ(Settings::reminderLeads.value(), "15,60");
}

TEST_F(ReminderCenterTest, LeadLabelsInPolishUnitsUnderAnyLocale) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "W chwili rozpoczęcia"}, {-5, "W chwili rozpoczęcia"}, {15, "15 min przed"},
        {60, "1 godz. przed"},       {1440, "1 doba przed"},       {2880, "2 doby przed"},
    };
    // The labels have to be the same under each default locale, as they are fixed Polish text.
    for (const QLocale& locale : {QLocale(QLocale::Polish, QLocale::Poland), QLocale::c(),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        for (const auto& [minutes, label] : cases)
            EXPECT_EQ(ReminderCenter::leadLabel(minutes), QString::fromUtf8(label))
                << minutes << " " << locale.name().toStdString();
        EXPECT_TRUE(ReminderCenter::leadLabel(90).startsWith("1 godz."));
    }
    // The default locale belongs to the whole process and would otherwise carry over into later
    // tests.
    QLocale::setDefault(QLocale::c());
}

TEST_F(ReminderCenterTest, AnEventFallsDueAtItsLeadWithOneSound) {
    const StoreEvent& event = add(at(2026, 12, 16, 10), at(2026, 12, 16, 11));
    center().start();
    // The event at 10:00 with the default lead of 15 falls due at 09:45:00 sharp, so a second
    // earlier the list is still empty.
    platform.clock.setNow(at(2026, 12, 16, 9, 44, 59));
    center().refresh();
    EXPECT_TRUE(center().pending().isEmpty());

    platform.clock.setNow(at(2026, 12, 16, 9, 45));
    center().refresh();
    EXPECT_EQ(ids(), QStringList{event.itemId + "|" +
                                 QString::number(at(2026, 12, 16, 10).toSecsSinceEpoch()) + "|15"});
    EXPECT_EQ(center().current()->color, QColor(Qt::darkCyan));
    EXPECT_EQ(sounds(), 1);

    // Watches from after the first publication. A refresh that finds the same list must neither
    // signal nor sound again.
    QSignalSpy published(&center(), &ReminderCenter::pendingChanged);
    center().refresh();
    EXPECT_EQ(published.count(), 0);
    EXPECT_EQ(sounds(), 1);
}

TEST_F(ReminderCenterTest, DismissingCoversLongerLeadsAndAShorterOneComesBack) {
    Settings::reminderLeads.set("5,15,60");
    const StoreEvent& event = add(at(2026, 12, 16, 9, 10), at(2026, 12, 16, 10));
    const QString key =
        event.itemId + "|" + QString::number(at(2026, 12, 16, 9, 10).toSecsSinceEpoch());
    center().refresh();
    // At 09:00 the event at 09:10 is due for both 15 and 60 minutes, but gives one reminder with
    // the shortest lead that is due. The 5 has to wait until 09:05.
    ASSERT_EQ(ids(), QStringList{key + "|15"});
    EXPECT_EQ(sounds(), 1);

    center().dismiss(center().pending().first());
    EXPECT_TRUE(center().pending().isEmpty());
    // A dismissal also covers longer leads that are not set now, such as 30 and 120. Switching one
    // of them on later would otherwise bring the reminder back. The shorter 5 stays open and
    // returns with a sound of its own.
    const QVariantMap dismissed = Settings::dismissedReminders.raw().toMap();
    for (const char* lead : {"15", "30", "60", "120", "1440", "2880"})
        EXPECT_TRUE(dismissed.contains(key + "|" + lead)) << lead;
    EXPECT_FALSE(dismissed.contains(key + "|5"));

    platform.clock.setNow(at(2026, 12, 16, 9, 5));
    center().refresh();
    EXPECT_EQ(ids(), QStringList{key + "|5"});
    EXPECT_EQ(sounds(), 2);
}

TEST_F(ReminderCenterTest, AStoredLeadJoinsTheGlobalOnesAndEachOccurrenceHasItsOwn) {
    Settings::reminderLeads.set("");
    // Copies, because the first serves as the pattern for the second and is still read after
    // another event has been added to the store.
    StoreEvent first = add(at(2026, 12, 16, 9, 30), at(2026, 12, 16, 10), "Joga");
    StoreEvent second = first;
    second.eventId = "second";
    second.start = at(2026, 12, 16, 9, 50);
    second.end = at(2026, 12, 16, 10, 20);
    store.add(second);
    center().refresh();
    EXPECT_TRUE(center().pending().isEmpty());

    // One entry serves both occurrences, as they share the item id. Sixty minutes before 09:30 and
    // 09:50 are both past at 09:00, and the start in the id keeps the two apart. The earlier one
    // is current.
    NotchLeads::save({{first.itemId, "Joga", double(first.start.toSecsSinceEpoch()), 60}});
    center().refresh();
    EXPECT_EQ(ids().size(), 2);
    EXPECT_EQ(center().current()->start, at(2026, 12, 16, 9, 30));
}

TEST_F(ReminderCenterTest, SilencedRemindersStillCountAsAnnounced) {
    Settings::reminderSound.set(false);
    add(at(2026, 12, 16, 9, 10), at(2026, 12, 16, 10));
    center().refresh();
    EXPECT_EQ(center().pending().size(), 1);
    EXPECT_EQ(sounds(), 0);
    // Back after leaving the list: known already, so still no sound.
    Settings::reminderSound.set(true);
    // Empties the pending list only. What has been announced is remembered separately, so the
    // return is silent even with the sound switched on.
    center().setPending({});
    center().refresh();
    EXPECT_EQ(center().pending().size(), 1);
    EXPECT_EQ(sounds(), 0);
}

TEST_F(ReminderCenterTest, LosingAccessEmptiesTheList) {
    add(at(2026, 12, 16, 9, 10), at(2026, 12, 16, 10));
    center().refresh();
    ASSERT_EQ(center().pending().size(), 1);
    store.setGrant(false);
    CalendarService::shared().requestAccess();
    QCoreApplication::processEvents();
    center().refresh();
    EXPECT_TRUE(center().pending().isEmpty());
}

TEST_F(ReminderCenterTest, ALongEventDismissedAfterAWeekStaysDismissed) {
    // The event began 15 days ago and is still running, so it is due. Its dismissal must not be
    // discarded for the age of its start, or the next refresh would show it again.
    add(at(2026, 12, 1, 9), at(2027, 1, 1));
    center().refresh();
    ASSERT_EQ(center().pending().size(), 1);
    center().dismiss(center().pending().first());
    platform.clock.advance(ReminderCenter::kRefreshInterval);
    center().refresh();
    EXPECT_TRUE(center().pending().isEmpty());
}

TEST_F(ReminderCenterTest, TheCentreRefreshesTwoSecondsAfterStartThenEveryHalfMinute) {
    add(at(2026, 12, 16, 9, 10), at(2026, 12, 16, 10));
    center().start();
    // No refresh() is called here: at 1.9 seconds nothing has happened, and the last tenth sets
    // off the first run. The second event then waits for the repeating timer.
    platform.clock.advance(1.9);
    EXPECT_TRUE(center().pending().isEmpty());
    platform.clock.advance(0.1);
    EXPECT_EQ(center().pending().size(), 1);

    add(at(2026, 12, 16, 9, 12), at(2026, 12, 16, 10), "Drugie");
    platform.clock.advance(ReminderCenter::kRefreshInterval);
    EXPECT_EQ(center().pending().size(), 2);
}

}  // namespace

/*
 * Tests the reminder card from two sides: the text of its time line, computed directly by the
 * model, and the loaded QML card, driven by real mouse clicks. The fixture fixes language, time
 * zone and clock first, because the expected words and hours depend on all three. The click test
 * fills the shared reminder centre, then follows each click into the shared calendar, the posted
 * notification and the stored dismissals, so its steps build on one another and their order
 * matters.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include "calendar/CalendarService.h"
#include "calendar/ReminderCenter.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "platform/NotificationCenter.h"
#include "support/QtPrinters.h"
#include "support/TimeZoneScope.h"
#include "support/ViewHarness.h"
#include "views/ReminderCardModel.h"

namespace {

// No zone is given, so the result is local time and shifts with whichever zone is in force when it
// is read.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// The id is made from the start time and not the title, so two reminders with the same start share
// an id. The click test relies on this to rebuild an id from the start alone.
EventReminder reminder(const QString& title, const QDateTime& start, bool allDay = false) {
    return EventReminder{"e|" + QString::number(start.toSecsSinceEpoch()) + "|15", title, start,
                         allDay, Qt::red};
}

// In Polish, on Wednesday 16 December 2026 at 14:00 in Warsaw.
class ReminderCardTest : public testing::Test {
protected:
    // Members are built before this body runs, so the fake clock already exists when it is set.
    ReminderCardTest() {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        platform.clock.setNow(at(2026, 12, 16, 14));
    }
    // The default locale belongs to the whole process; without this reset, later tests would
    // format in Polish.
    ~ReminderCardTest() override { QLocale::setDefault(QLocale::c()); }

    TimeZoneScope zone{"Europe/Warsaw"};
    FakePlatform platform;
};

TEST_F(ReminderCardTest, TimeLineSaysNowWithinAMinuteElseHowLong) {
    const QDateTime tick = at(2026, 12, 16, 14);
    struct Case {
        EventReminder reminder;
        QString text;
    };
    // Up to 59 seconds either side of the tick reads as now, while a full 60 seconds already
    // counts as one minute. The all-day case counts from midnight, hence 14 hours at 14:00, and
    // shows words in place of a clock time.
    const Case cases[] = {
        {reminder("", at(2026, 12, 16, 14, 0, 59)), "Teraz · 14:00"},
        {reminder("", at(2026, 12, 16, 13, 59, 1)), "Teraz · 13:59"},
        {reminder("", at(2026, 12, 16, 14, 1)), "za 1 minutę · 14:01"},
        {reminder("", at(2026, 12, 16, 13, 59)), "1 minutę temu · 13:59"},
        {reminder("", at(2026, 12, 16, 14, 10)), "za 10 minut · 14:10"},
        {reminder("", at(2026, 12, 16), true), "14 godzin temu · Cały dzień"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReminderCardModel::timeText(c.reminder, tick), c.text);
    // Another day names its weekday.
    EXPECT_TRUE(ReminderCardModel::timeText(reminder("", at(2026, 12, 17, 9)), tick)
                    .contains(QString::fromUtf8("czw")));
    EXPECT_TRUE(ReminderCardModel::timeText(reminder("", at(2026, 12, 18), true), tick)
                    .contains(QString::fromUtf8("piątek")));
}

TEST_F(ReminderCardTest, CardShowsTitleBadgeAndActsOnClicks) {
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    // The first reminder has an empty title, so the card must fall back to "Wydarzenie"; the other
    // two make up the "+2".
    ReminderCenter::shared().setPending({reminder("", at(2026, 12, 18, 10)),
                                         reminder("B", at(2026, 12, 18, 11)),
                                         reminder("C", at(2026, 12, 18, 12))});
    ViewHarness view("ReminderCard.qml", QSize(400, 80),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_EQ(view.find("reminderTitle")->property("text").toString(), "Wydarzenie");
    EXPECT_EQ(view.find("moreText")->property("text").toString(), "+2");
    // Below the notch on a notched screen, 8 pt down on a plain one.
    EXPECT_EQ(view.root()->findChild<ReminderCardModel*>()->topPadding(), 34);
    // Declared before the model that receives its address, so it is destroyed after it.
    NotchState plain{NotchState::Geometry{QSizeF(0, 0), false}};
    ReminderCardModel onPlain;
    onPlain.setNotchState(&plain);
    EXPECT_EQ(onPlain.topPadding(), 8);

    int opened = 0;
    platform.notifications.addObserver("BrimletOpenCalendar", view.root(),
                                       [&](const Notification&) { ++opened; });
    QQuickItem* title = view.find("reminderTitle");
    // The click needs window coordinates, so the point 5, 5 inside the title is mapped to the
    // scene first.
    QTest::mouseClick(view.root()->window(), Qt::LeftButton, {},
                      title->mapToScene({5, 5}).toPoint());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(CalendarService::shared().selectedDay(), at(2026, 12, 18));
    // Opening the calendar from the title dismisses nothing: all three reminders stay pending.
    EXPECT_EQ(ReminderCenter::shared().pending().size(), 3);

    // Moves the selection back to the 16th. Otherwise it would still be the 18th from the first
    // click, and the last check could not tell whether closing had selected a day.
    CalendarService::shared().goToToday();
    QQuickItem* close = view.find("closeReminder");
    QTest::mouseClick(view.root()->window(), Qt::LeftButton, {},
                      close->mapToScene({close->width() / 2, close->height() / 2}).toPoint());
    EXPECT_TRUE(
        Settings::dismissedReminders.raw().toMap().contains(reminder("", at(2026, 12, 18, 10)).id));
    // Still one from the title click, so the close button did not also trigger the card's own
    // click.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(CalendarService::shared().selectedDay(), at(2026, 12, 16));
}

}  // namespace

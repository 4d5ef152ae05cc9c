/*
 * Works out a month's grid by date arithmetic alone, with no state kept between calls.
 */
#include "calendar/MonthLayout.h"

MonthLayout MonthLayout::of(const QDateTime& date, const QLocale& locale, const QDateTime& now) {
    MonthLayout layout;
    const QDate day = date.date();
    const QDate first(day.year(), day.month(), 1);
    layout.firstOfMonth = first.startOfDay();
    if (!layout.firstOfMonth.isValid()) layout.firstOfMonth = date;
    layout.dayCount = first.isValid() ? first.daysInMonth() : 30;
    const int firstWeekday = locale.firstDayOfWeek();  // 1 = Monday … 7 = Sunday
    // Adding 7 keeps the remainder from going negative: a month starting on Wednesday (3) in a
    // week starting on Sunday (7) gives (3 - 7 + 7) % 7 = 3 blanks.
    layout.leadingBlanks = (first.dayOfWeek() - firstWeekday + 7) % 7;
    const QDate today = now.date();
    if (today.year() == day.year() && today.month() == day.month()) layout.today = today.day();
    // The remainder wraps the week: from Sunday (7) the numbers run 7, 1, 2 up to 6.
    for (int i = 0; i < 7; ++i)
        layout.weekdaySymbols << locale.standaloneDayName((firstWeekday - 1 + i) % 7 + 1,
                                                          QLocale::NarrowFormat);
    return layout;
}

bool MonthLayout::isWeekend(int day, const QLocale& locale) const {
    const QDate date = firstOfMonth.date().addDays(day - 1);
    return date.isValid() && !locale.weekdays().contains(Qt::DayOfWeek(date.dayOfWeek()));
}

#pragma once

#include <QDateTime>
#include <QLocale>
#include <QStringList>

// How one month lies in the grid of the month calendar, worked out from a
// date inside it, the locale (first weekday, weekday letters) and now.
struct MonthLayout {
    int dayCount = 30;
    int leadingBlanks = 0;       // empty cells before day 1, 0 to 6
    int today = 0;               // today's day number in this month, else 0
    QStringList weekdaySymbols;  // seven letters from the first weekday on
    QDateTime firstOfMonth;

    static MonthLayout of(const QDateTime& date, const QLocale& locale, const QDateTime& now);
    // Whether day n of the month is a weekend day in the locale.
    bool isWeekend(int day, const QLocale& locale) const;
};

#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// The calendars and locale patterns that Qt does not carry, read through ICU:
// the Islamic Umm al-Qura, Hebrew and Chinese calendars, and date patterns
// built from a skeleton in the locale's own order and words.
class IcuCalendar {
public:
    enum class Kind { IslamicUmmAlQura, Hebrew, Chinese };

    // A civil day in another calendar. Months count from 1; in the Hebrew
    // calendar Tishri is 1, Kislev 3 and Tevet 4 in every year.
    struct Day {
        int month = 0;
        int day = 0;
        bool leapMonth = false;
    };

    static std::optional<Day> dayOf(Kind kind, QDate date);

    // `when` as a local wall-clock time, written after the ICU skeleton
    // (e.g. "EEEEdMMMMyjmm") in the order and words of `locale`.
    static QString format(const QDateTime& when, const QString& skeleton, const QLocale& locale);
};

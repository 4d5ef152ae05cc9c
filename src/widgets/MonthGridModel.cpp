/*
 * Presents the calendar service's shown month as a title, weekday names and a list of day cells.
 * The model keeps no state: every read asks the service again, and its changed signal is passed on
 * so that views do so. Navigation and selection go to the service and return by that signal.
 */
#include "widgets/MonthGridModel.h"

#include <QLocale>
#include <QVariantMap>

#include "calendar/CalendarService.h"
#include "calendar/MonthLayout.h"
#include "core/IcuCalendar.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

MonthLayout layout() {
    // Worked out anew on each call, so today's mark follows the clock at the time of the read.
    return MonthLayout::of(CalendarService::shared().shownMonth(), QLocale(),
                           Platform::get<Clock>().now());
}

}  // namespace

MonthGridModel::MonthGridModel(QObject* parent) : QObject(parent) {
    connect(&CalendarService::shared(), &CalendarService::changed, this, &MonthGridModel::changed);
}

QString MonthGridModel::capitalised(const QString& text, const QLocale& locale) {
    QStringList words = text.split(' ');
    // Empty pieces between double spaces are kept, so the spacing survives the join. The locale
    // decides the capital: a Turkish "i" becomes "İ".
    for (QString& word : words)
        if (!word.isEmpty()) word = locale.toUpper(word.left(1)) + word.mid(1);
    return words.join(' ');
}

QString MonthGridModel::title() const {
    const QLocale locale;
    return capitalised(IcuCalendar::format(CalendarService::shared().shownMonth(), "LLLLy", locale),
                       locale);
}

QStringList MonthGridModel::weekdaySymbols() const {
    return layout().weekdaySymbols;
}

QVariantList MonthGridModel::cells() const {
    const CalendarService& service = CalendarService::shared();
    const MonthLayout month = layout();
    const QDate shown = service.shownMonth().date();
    const QDate selected = service.selectedDay().date();
    // 0 when the selected day lies in another month or year; no real day matches it.
    const int selectedDay =
        selected.year() == shown.year() && selected.month() == shown.month() ? selected.day() : 0;
    const QSet<int> eventDays = service.eventDays();
    const QLocale locale;
    QVariantList cells;
    // Blanks before the first day carry only day 0, without the other keys.
    for (int i = 0; i < month.leadingBlanks; ++i) cells << QVariantMap{{"day", 0}};
    for (int day = 1; day <= month.dayCount; ++day)
        cells << QVariantMap{{"day", day},
                             {"isToday", day == month.today},
                             {"isSelected", day == selectedDay},
                             {"isWeekend", month.isWeekend(day, locale)},
                             {"hasEvent", eventDays.contains(day)}};
    return cells;
}

void MonthGridModel::goToToday() {
    CalendarService::shared().goToToday();
}

void MonthGridModel::shiftMonth(int months) {
    CalendarService::shared().shiftMonth(months);
}

void MonthGridModel::selectDay(int day) {
    // Day 0 is a blank cell, so choosing one does nothing.
    if (day > 0) CalendarService::shared().selectDay(day);
}

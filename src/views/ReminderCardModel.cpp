/*
 * Keeps a copy of the reminder center's current reminder and derives the card's texts, colour and
 * padding from it. Two sources drive it: the center's pendingChanged signal replaces the copy, and
 * a repeating clock tick moves the moment that times are measured against. Both end in the one
 * changed() signal, on which QML reads the properties again. Dismissing and opening the calendar
 * go out to the shared services.
 */
#include "views/ReminderCardModel.h"

#include <unicode/reldatefmt.h>

#include <QLocale>
#include <cstdlib>

#include "calendar/CalendarService.h"
#include "calendar/ReminderCenter.h"
#include "core/IcuCalendar.h"
#include "core/NotchState.h"
#include "core/OpenAnimation.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"

namespace {

// "in 10 minutes", "2 hours ago" in the locale's words, with the largest
// unit that is at least one.
QString relativePhrase(qint64 seconds, const QLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter format(icu::Locale(locale.name().toUtf8().constData()), nullptr,
                                          UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) return {};
    const qint64 magnitude = std::llabs(seconds);
    // The unit starts at minutes and the tests run from the largest down: 5400 s misses weeks and
    // days, then gives 5400 / 3600 = 1 hour. Whole division drops the rest.
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_MINUTE;
    qint64 amount = magnitude / 60;
    if (magnitude >= 7 * 86400) {
        unit = UDAT_REL_UNIT_WEEK;
        amount = magnitude / (7 * 86400);
    } else if (magnitude >= 86400) {
        unit = UDAT_REL_UNIT_DAY;
        amount = magnitude / 86400;
    } else if (magnitude >= 3600) {
        unit = UDAT_REL_UNIT_HOUR;
        amount = magnitude / 3600;
    }
    icu::UnicodeString out;
    // The sign picks the direction: -7200 s becomes -2 hours, worded as past, while a positive
    // amount lies ahead.
    format.formatNumeric(double(seconds < 0 ? -amount : amount), unit, out, status);
    if (U_FAILURE(status)) return {};
    // The length is passed because ICU's buffer need not end in a null character.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.getBuffer()), out.length());
}

}  // namespace

ReminderCardModel::ReminderCardModel(QObject* parent)
    : QObject(parent), m_tick(Platform::get<Clock>().now()) {
    connect(&ReminderCenter::shared(), &ReminderCenter::pendingChanged, this,
            &ReminderCardModel::pendingChanged);
    // The phrase follows a half-minute tick while the card shows.
    Platform::get<Clock>().every(kTick, 0, this, [this] {
        // timeText() measures against this stored moment, not the clock, so the phrase moves on
        // only together with changed().
        m_tick = Platform::get<Clock>().now();
        emit changed();
    });
    // Takes over a reminder that was already due before the signal was connected.
    pendingChanged();
}

void ReminderCardModel::pendingChanged() {
    m_reminder = ReminderCenter::shared().current();
    emit changed();
}

void ReminderCardModel::setNotchState(NotchState* state) {
    if (state == m_state) return;
    m_state = state;
    emit changed();
}

QString ReminderCardModel::title() const {
    if (!m_reminder || m_reminder->title.isEmpty()) return tr("Wydarzenie");
    return m_reminder->title;
}

QString ReminderCardModel::timeText() const {
    return m_reminder ? timeText(*m_reminder, m_tick) : QString();
}

QColor ReminderCardModel::color() const {
    return m_reminder ? m_reminder->color : QColor();
}

int ReminderCardModel::more() const {
    // The reminder on the card is not counted, so three pending give 2; an empty list gives -1.
    return int(ReminderCenter::shared().pending().size()) - 1;
}

double ReminderCardModel::topPadding() const {
    // With a notch or island that is not the system's, the content starts 2 below its height: 32
    // gives 34. Otherwise, or without a state, 8 applies.
    if (m_state && (m_state->hasNotch() || m_state->isIsland()) && !m_state->systemIsland())
        return m_state->notchSize().height() + 2;
    return 8;
}

QString ReminderCardModel::timeText(const EventReminder& reminder, const QDateTime& tick) {
    const QLocale locale;
    // Positive while the start is still ahead, negative once it has passed; under 60 s either way
    // counts as now.
    const qint64 seconds = tick.secsTo(reminder.start);
    const QString relative =
        std::llabs(seconds) < 60 ? tr("Teraz") : relativePhrase(seconds, locale);
    const bool today = reminder.start.date() == tick.date();
    QString when;
    if (reminder.allDay)
        when = today ? tr("Cały dzień") : IcuCalendar::format(reminder.start, "EEEEdMMM", locale);
    else
        when = IcuCalendar::format(reminder.start, today ? "jm" : "EEEjm", locale);
    return relative + " · " + when;
}

void ReminderCardModel::close() {
    // The card's own copy stays until pendingChanged() reads the center again.
    if (m_reminder) ReminderCenter::shared().dismiss(*m_reminder);
}

void ReminderCardModel::showInCalendar() {
    if (!m_reminder) return;
    // The day is selected before the notification goes out, so a receiver that opens the calendar
    // finds it already set.
    CalendarService::shared().select(m_reminder->start);
    Platform::get<NotificationCenter>().post(openCalendarNotification);
}

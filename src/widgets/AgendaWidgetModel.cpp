/*
 * Turns the shared calendar service's selected day into the texts, rows and form state that QML
 * reads. The day's data is not cached: getters read the service anew, so a single changed signal
 * refreshes them together. The model itself keeps only which form is open, which row waits for its
 * delete and the day last seen. Service updates come in through serviceChanged and user actions
 * through the invokables.
 */
#include "widgets/AgendaWidgetModel.h"

#include <QLocale>
#include <QVariantMap>

#include "calendar/CalendarService.h"
#include "core/IcuCalendar.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "widgets/MonthGridModel.h"

namespace {

QDate today() {
    return Platform::get<Clock>().now().date();
}

}  // namespace

// The shown day starts as the service's own, so the first update is not mistaken for a move to
// another day.
AgendaWidgetModel::AgendaWidgetModel(QObject* parent)
    : QObject(parent),
      m_adding(Settings::debugEventForm.value()),
      m_shownDay(CalendarService::shared().selectedDay()) {
    connect(&CalendarService::shared(), &CalendarService::changed, this,
            &AgendaWidgetModel::serviceChanged);
}

// Another selected day closes the edit form and the waiting delete; a new
// event's form stays. Midnight leaves an open edit form alone, so that what
// the user typed is not lost.
void AgendaWidgetModel::serviceChanged() {
    const CalendarService& service = CalendarService::shared();
    if (service.selectedDay() != m_shownDay) {
        m_shownDay = service.selectedDay();
        m_confirmDelete.clear();
        if (!service.followingMidnight()) m_editing.reset();
    }
    // Emitted for an unmoved day as well, since the events or the access may have changed.
    emit changed();
}

// The order sets the priority. Lost access hides an open form without dropping it, and an edit
// form covers a new event's form that is still open behind it.
QString AgendaWidgetModel::content() const {
    if (!CalendarService::shared().hasAccess()) return "noAccess";
    if (m_editing) return "edit";
    if (m_adding) return "add";
    return "list";
}

QStringList AgendaWidgetModel::formKeys() const {
    const QString shown = content();
    if (shown == "edit") return {m_editing->id};
    // One empty key stands for a new event, while an empty list means no form at all.
    if (shown == "add") return {QString()};
    return {};
}

QString AgendaWidgetModel::accessButtonTitle() const {
    return CalendarService::shared().denied() ? tr("Otwórz ustawienia") : tr("Zezwól");
}

QString AgendaWidgetModel::todayNumber() const {
    return QLocale().toString(today().day());
}

QString AgendaWidgetModel::dayTitle() const {
    const QDate day = CalendarService::shared().selectedDay().date();
    if (day == today()) return tr("Dziś");
    if (day == today().addDays(1)) return tr("Jutro");
    const QLocale locale;
    // Polish, for one, writes weekdays in lower case, so "piątek" becomes "Piątek" for use as a
    // title.
    return MonthGridModel::capitalised(
        IcuCalendar::format(CalendarService::shared().selectedDay(), "EEEE", locale), locale);
}

QString AgendaWidgetModel::dateLine() const {
    return IcuCalendar::format(CalendarService::shared().selectedDay(), "dMMMM", QLocale());
}

bool AgendaWidgetModel::available() const {
    return CalendarService::shared().unavailable().isEmpty();
}

QString AgendaWidgetModel::emptyText() const {
    if (const QString why = CalendarService::shared().unavailable(); !why.isEmpty()) return why;
    return CalendarService::shared().selectedDay().date() == today()
               ? tr("Na dziś nic więcej w planie")
               : tr("Nic w planie – kliknij +");
}

QString AgendaWidgetModel::timeText(const DayEvent& event) {
    if (event.isAllDay) return tr("Cały dzień");
    const QLocale locale;
    return IcuCalendar::format(event.start, "jm", locale) + " – " +
           IcuCalendar::format(event.end, "jm", locale);
}

QVariantList AgendaWidgetModel::events() const {
    QVariantList rows;
    // A row that turns read-only while its delete waits stops asking, because confirming needs
    // editable too.
    for (const DayEvent& e : CalendarService::shared().dayEvents())
        rows << QVariantMap{{"id", e.id},
                            {"title", e.title},
                            {"timeText", timeText(e)},
                            {"color", e.color},
                            {"editable", e.editable},
                            {"confirming", e.editable && e.id == m_confirmDelete}};
    return rows;
}

QDateTime AgendaWidgetModel::selectedDay() const {
    return CalendarService::shared().selectedDay();
}

// Gives a copy of the first match, or nothing once the event has left the day, so actions check
// the id afresh.
std::optional<DayEvent> AgendaWidgetModel::event(const QString& id) const {
    for (const DayEvent& e : CalendarService::shared().dayEvents())
        if (e.id == id) return e;
    return std::nullopt;
}

void AgendaWidgetModel::add() {
    m_adding = true;
    emit changed();
}

void AgendaWidgetModel::edit(const QString& id) {
    const std::optional<DayEvent> found = event(id);
    if (!found || !found->editable) return;
    // The form works on this copy and stays open when the service's list changes.
    m_editing = found;
    emit changed();
}

void AgendaWidgetModel::askDelete(const QString& id) {
    const std::optional<DayEvent> found = event(id);
    if (!found || !found->editable) return;
    // Overwriting the one id moves the question from any earlier row to this one.
    m_confirmDelete = id;
    emit changed();
}

void AgendaWidgetModel::confirmDelete(const QString& id) {
    const std::optional<DayEvent> found = event(id);
    // Cleared even when the event has gone or become read-only, so that no row keeps asking.
    m_confirmDelete.clear();
    if (found && found->editable) CalendarService::shared().remove(*found);
    emit changed();
}

// Closes the form that content() shows first; a new event's form behind an edit form then appears
// again.
void AgendaWidgetModel::formDone() {
    if (m_editing)
        m_editing.reset();
    else
        m_adding = false;
    emit changed();
}

// The test must match accessButtonTitle, or the button would do something other than it says.
void AgendaWidgetModel::accessAction() {
    if (CalendarService::shared().denied())
        openCalendarPrivacySettings();
    else
        CalendarService::shared().requestAccess();
}

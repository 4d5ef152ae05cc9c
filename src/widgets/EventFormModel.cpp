/*
 * Holds the draft of one event between the form and the calendar service. When QML has finished
 * setting properties, init() either proposes a start or copies the event found by its id, then
 * asks the service for the stored event to learn its notch lead. Setters change the draft and emit
 * the one signal that the properties share. save() checks the draft, hands it to the service and
 * emits done() only when the service reports success.
 */
#include "widgets/EventFormModel.h"

#include <QLocale>
#include <QPointer>
#include <QVariantMap>

#include "calendar/CalendarService.h"
#include "calendar/NotchLeads.h"
#include "core/IcuCalendar.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

// Minutes before the event, in the order of the chips. A value added here needs its own case in
// leadLabel(), whose default reads as one day.
const QList<int> kLeadChoices{EventFormModel::kNoLead, 0, 15, 60, 1440};

// Spaces and tabs only, as the title field is one line.
QString trimmedTitle(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
    return text.mid(from, to - from);
}

}  // namespace

EventFormModel::EventFormModel(QObject* parent) : QObject(parent) {
    // The calendar getters read the service on each call, so its changes must be passed on for the
    // bindings to read them again.
    connect(&CalendarService::shared(), &CalendarService::changed, this, &EventFormModel::changed);
}

void EventFormModel::componentComplete() {
    // Until this is set, setExistingId() only stores the id, so the first init() sees both the day
    // and the id whatever order QML assigns them in.
    m_complete = true;
    init();
}

void EventFormModel::setDay(const QDateTime& day) {
    if (day == m_day) return;
    m_day = day;
    emit changed();
}

void EventFormModel::setExistingId(const QString& id) {
    m_existingId = id;
    if (m_complete) init();
}

QDateTime EventFormModel::proposedStart(const QDateTime& day, const QDateTime& now) {
    if (day.date() != now.date()) {
        const QDateTime nine(day.date(), QTime(9, 0));
        return nine.isValid() ? nine : day;
    }
    const QDateTime hour(now.date(), QTime(now.time().hour(), 0));
    // Adding seconds carries the date along: 14:20 gives 15:00, and 23:10 gives 00:00 of the next
    // day, which a QTime with hour 24 could not express.
    const QDateTime next = hour.addSecs(3600);
    return next.isValid() ? next : now;
}

void EventFormModel::init() {
    m_existing.reset();
    // The match is copied, so the draft does not depend on the service's list afterwards. An id
    // that is not in the list leaves m_existing empty, and the form then acts as for a new event.
    for (const DayEvent& e : CalendarService::shared().dayEvents())
        if (!m_existingId.isEmpty() && e.id == m_existingId) m_existing = e;
    if (!m_existing) {
        m_time = proposedStart(m_day, Platform::get<Clock>().now());
        emit changed();
        return;
    }
    m_title = m_existing->title;
    m_allDay = m_existing->isAllDay;
    m_calendarId = m_existing->calendarID;
    // An all-day event gets 9:00 as its clock time, which is what the form offers if all day is
    // switched off.
    m_time = m_allDay ? QDateTime(m_existing->start.date(), QTime(9, 0)) : m_existing->start;
    if (!m_time.isValid()) m_time = m_existing->start;
    // Stands until the lookup below answers, and remains when the event has no event id or no
    // stored lead.
    m_editLead = kNoLead;
    emit changed();
    if (!m_existing->eventID) return;
    // Taken now because the user may toggle all day before the answer comes, while the lead
    // belongs to the event as it was loaded.
    const bool allDay = m_allDay;
    CalendarService::shared().lookUp(
        *m_existing->eventID, this, [this, allDay](const std::optional<StoreEvent>& stored) {
            if (!stored) return;
            // For an all-day event the offset turns the stored lead into the scale of the chip
            // values, so that a chip can show as selected.
            if (const auto lead = NotchLeads::lead(*stored, NotchLeads::load()))
                m_editLead = allDay ? *lead + NotchLeads::kAllDayOffset : *lead;
            emit changed();
        });
}

QString EventFormModel::header() const {
    return m_existing ? tr("Popraw wydarzenie") : tr("Nowe wydarzenie");
}

QString EventFormModel::dayText() const {
    return IcuCalendar::format(m_day, "EEEdMMM", QLocale());
}

void EventFormModel::setTitle(const QString& title) {
    if (title == m_title) return;
    m_title = title;
    emit changed();
}

QString EventFormModel::dateText() const {
    return QLocale().toString(m_time.date(), QLocale::ShortFormat);
}

void EventFormModel::setDateText(const QString& text) {
    QDate date = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
    if (!date.isValid()) date = QDate::fromString(text.trimmed(), "d.M.yyyy");
    // A date that does not read leaves m_time alone. The signal below goes out either way, so the
    // field can return to the last good date beside the error.
    if (!date.isValid()) {
        m_inputError = tr("Niepoprawna data – wpisz np. %1").arg(dateText());
    } else {
        m_inputError.clear();
        m_time = QDateTime(date, m_time.time());
    }
    emit changed();
}

QString EventFormModel::timeText() const {
    return m_time.time().toString("HH:mm");
}

void EventFormModel::setTimeText(const QString& text) {
    const QTime time = QTime::fromString(text.trimmed(), "H:mm");
    if (!time.isValid()) {
        m_inputError = tr("Niepoprawna godzina – wpisz np. 9:30");
    } else {
        m_inputError.clear();
        // Only the clock time is replaced; the date stays, just as setDateText() keeps the time.
        m_time = QDateTime(m_time.date(), time);
    }
    emit changed();
}

void EventFormModel::setAllDay(bool allDay) {
    if (allDay == m_allDay) return;
    m_allDay = allDay;
    emit changed();
}

QString EventFormModel::leadLabel(int lead) {
    switch (lead) {
        case kNoLead:
            return tr("Bez");
        case 0:
            return tr("Na czas");
        case 15:
            return tr("15 min");
        case 60:
            return tr("1 godz.");
        default:
            return tr("1 dzień");
    }
}

// An edited event has its own lead, while a new one uses the saved setting. Picking a chip for a
// new event therefore also sets the default for the next one.
qint64 EventFormModel::currentLead() const {
    return m_existing ? m_editLead : Settings::newEventLead.value();
}

QVariantList EventFormModel::leads() const {
    QVariantList chips;
    for (int value : kLeadChoices)
        chips << QVariantMap{
            {"value", value}, {"label", leadLabel(value)}, {"selected", currentLead() == value}};
    return chips;
}

void EventFormModel::setLead(int lead) {
    if (m_existing)
        m_editLead = lead;
    else
        Settings::newEventLead.set(lead);
    emit changed();
}

// The choice is kept as an id and looked up on each call. If the service no longer lists that id,
// its target calendar takes over.
std::optional<WritableCalendar> EventFormModel::chosenCalendar() const {
    const CalendarService& service = CalendarService::shared();
    if (m_calendarId)
        for (const WritableCalendar& c : service.calendars())
            if (c.id == *m_calendarId) return c;
    return service.targetCalendar();
}

void EventFormModel::nextCalendar() {
    const std::optional<WritableCalendar> current = chosenCalendar();
    const QList<WritableCalendar>& all = CalendarService::shared().calendars();
    const qsizetype at = current ? all.indexOf(*current) : -1;
    if (at < 0 || all.isEmpty()) return;
    // Wraps at the end: with three calendars, index 2 goes to (2 + 1) % 3 = 0.
    m_calendarId = all[(at + 1) % all.size()].id;
    emit changed();
}

QString EventFormModel::calendarTitle() const {
    const auto calendar = chosenCalendar();
    return calendar ? calendar->title : QString();
}

QColor EventFormModel::calendarColor() const {
    const auto calendar = chosenCalendar();
    return calendar ? calendar->color : QColor();
}

QString EventFormModel::calendarHelp() const {
    const auto calendar = chosenCalendar();
    return calendar ? calendar->source + " · " + tr("kliknij, aby zmienić kalendarz") : QString();
}

// A title of spaces and tabs alone counts as empty.
bool EventFormModel::canSave() const {
    return !trimmedTitle(m_title).isEmpty() && chosenCalendar().has_value();
}

void EventFormModel::save() {
    if (!canSave()) return;
    const QTime clock = m_time.time();
    // Drops the seconds, so 9:30:45 is saved as 9:30.
    QDateTime start(m_time.date(), QTime(clock.hour(), clock.minute()));
    if (!start.isValid()) start = m_time;
    const std::optional<WritableCalendar> calendar = chosenCalendar();
    if (!calendar) return;
    const qint64 lead = currentLead();
    // A negative lead, such as kNoLead, is sent as no lead at all. The form may be gone when the
    // answer arrives, hence the QPointer; after a failure it stays open with the draft intact.
    CalendarService::shared().save(m_existing, trimmedTitle(m_title), start, m_allDay,
                                   lead < 0 ? std::nullopt : std::optional<qint64>(lead),
                                   calendar->id, [self = QPointer<EventFormModel>(this)](bool ok) {
                                       if (ok && self) emit self->done();
                                   });
}

void EventFormModel::openAccounts() {
    const QString problem = openInternetAccountsSettings();
    // Pressing the button again with the same outcome signals nothing.
    if (problem == m_accountsProblem) return;
    m_accountsProblem = problem;
    emit changed();
}

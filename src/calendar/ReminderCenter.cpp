/*
 * Works out which event reminders are due and keeps them as one pending list. refresh() reads the
 * leads, asks the calendar service for the events they could concern, and build() turns the answer
 * into reminders, sounds the new ones and publishes the list. The parts are tied together by the
 * reminder id, "item|start in seconds|lead": the announced set and the stored dismissals hold such
 * ids, and the first two pieces name the occurrence. dismiss() writes ids to the setting and
 * refreshes again, so the setting, not memory, decides what stays away. m_generation lets a newer
 * refresh cancel the answer to an older one.
 */
#include "calendar/ReminderCenter.h"

#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calendar/CalendarService.h"
#include "calendar/NotchLeads.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/PcmWav.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/SoundPlayer.h"

namespace {

// Leads that a dismissal covers besides the configured ones.
const QList<qint64> kDismissalLeads{0, 5, 15, 30, 60, 120, 1440, 2880};
// Stands in for an event whose own colour is not valid.
const QColor kSystemRed(255, 59, 48);
constexpr double kSoundVolume = 0.35;

// Cuts the lead off a reminder id: "a|1700000000|15" gives "a|1700000000", the same key for every
// lead of that occurrence.
QString occurrenceKey(const QString& id) {
    const QStringList parts = id.split('|', Qt::SkipEmptyParts);
    return parts.mid(0, 2).join('|');
}

// A short bell: two partials dying away over a quarter second.
const QByteArray& reminderSound() {
    // Computed on the first call and kept, so later reminders reuse the same bytes.
    static const QByteArray sound = [] {
        constexpr quint32 rate = 44100;
        constexpr int count = rate / 4;
        std::vector<qint16> samples;
        samples.reserve(count);
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / rate;
            // Fades in over the first 220 samples, about 5 ms, so that the sound does not begin
            // with a click.
            const double rise = std::min(i / 220.0, 1.0);
            const double tone = 0.7 * std::sin(2 * std::numbers::pi * 1760 * t) +
                                0.3 * std::sin(2 * std::numbers::pi * 2640 * t);
            // The weights 0.7 and 0.3 add up to 1 and the volume is 0.35, so a sample stays within
            // about 11468 either way and fits 16 bits.
            samples.push_back(qint16(tone * rise * std::exp(-t * 14) * kSoundVolume * 32767));
        }
        return pcmWav(samples, rate);
    }();
    return sound;
}

// A lead in words, in the largest unit that divides it: 2880 gives 2 days, 1500 gives 25 hours,
// and 1530, which is no whole number of hours, gives 1 day, 1 hour and 30 minutes. Empty when ICU
// fails; leadLabel() then writes plain minutes.
QString measures(qint64 minutes) {
    UErrorCode status = U_ZERO_ERROR;
    // The units are words of the label's Polish sentence, so they are Polish
    // whatever the locale ("1 hr przed" would mix two languages).
    const icu::Locale locale("pl");
    icu::MeasureFormat format(locale, UMEASFMT_WIDTH_SHORT, status);
    if (U_FAILURE(status)) return {};
    std::vector<icu::Measure> parts;
    auto add = [&](qint64 amount, icu::MeasureUnit* unit) {
        // The Measure takes ownership of the unit, which is why nothing deletes it here.
        if (U_SUCCESS(status)) parts.emplace_back(icu::Formattable(int64_t(amount)), unit, status);
    };
    if (minutes % 1440 == 0) {
        add(minutes / 1440, icu::MeasureUnit::createDay(status));
    } else if (minutes % 60 == 0) {
        add(minutes / 60, icu::MeasureUnit::createHour(status));
    } else {
        // Days and hours that come to zero are left out: 90 gives 1 hour and 30 minutes, without
        // "0 days".
        if (minutes >= 1440) add(minutes / 1440, icu::MeasureUnit::createDay(status));
        if (minutes % 1440 >= 60) add(minutes % 1440 / 60, icu::MeasureUnit::createHour(status));
        add(minutes % 60, icu::MeasureUnit::createMinute(status));
    }
    if (U_FAILURE(status) || parts.empty()) return {};
    icu::UnicodeString out;
    icu::FieldPosition position;
    format.formatMeasures(parts.data(), int32_t(parts.size()), out, position, status);
    if (U_FAILURE(status)) return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.getBuffer()), out.length());
}

}  // namespace

ReminderCenter& ReminderCenter::shared() {
    return ServiceRegistry::get<ReminderCenter>();
}

// Signals real changes alone, so the refresh every 30 s does not redraw an unchanged list.
void ReminderCenter::setPending(const QList<EventReminder>& pending) {
    if (m_pending == pending) return;
    m_pending = pending;
    emit pendingChanged();
}

std::optional<EventReminder> ReminderCenter::current() const {
    if (m_pending.isEmpty()) return std::nullopt;
    return m_pending.first();
}

void ReminderCenter::start() {
    if (m_timer) return;
    Clock& clock = Platform::get<Clock>();
    m_timer = clock.every(kRefreshInterval, 5.0, this, [this] { refresh(); });
    // Queued, so the refresh runs from the event loop and not inside the store's own signal.
    connect(&Platform::get<CalendarStore>(), &CalendarStore::changed, this,
            &ReminderCenter::refresh, Qt::QueuedConnection);
    // Leads and dismissals changed in the settings file by another program
    // count at once, as a change here does.
    SettingKey::onChange(
        {&Settings::reminderLeads, &Settings::notchLeads, &Settings::dismissedReminders}, this,
        [this] { refresh(); });
    clock.after(kFirstRefreshDelay, this, [this] { refresh(); });
}

// The pattern comes first because toLongLong() would also take surrounding spaces; " 5" is refused
// here. A number beyond 64 bits fails the conversion, and one beyond 999 days either way is
// refused as well.
std::optional<qint64> ReminderCenter::readLead(const QString& piece) {
    static const QRegularExpression form("^[+-]?[0-9]+$");
    if (!form.match(piece).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = piece.toLongLong(&ok);
    if (!ok || value > kMaxLeadMinutes || value < -kMaxLeadMinutes) return std::nullopt;
    return value;
}

// "60,x, 5,15" gives 15 and 60: "x" is no number and " 5" has a space. Repeated leads stay in the
// list; build() drops them.
QList<qint64> ReminderCenter::leadMinutes() {
    QList<qint64> leads;
    for (const QString& piece : Settings::reminderLeads.value().split(',', Qt::SkipEmptyParts))
        if (const auto lead = readLead(piece)) leads << *lead;
    std::sort(leads.begin(), leads.end());
    return leads;
}

// Writes what it is given, without a range check; a lead beyond kMaxLeadMinutes is skipped when
// the list is read back.
void ReminderCenter::saveLeadMinutes(QList<qint64> minutes) {
    std::sort(minutes.begin(), minutes.end());
    QStringList pieces;
    for (qint64 m : minutes) pieces << QString::number(m);
    Settings::reminderLeads.set(pieces.join(','));
    shared().refresh();
}

// Zero and negative leads share the label for the moment of the start.
QString ReminderCenter::leadLabel(qint64 minutes) {
    if (minutes < 1) return tr("W chwili rozpoczęcia");
    QString text = measures(minutes);
    if (text.isEmpty()) text = QString::number(minutes) + " min";
    return tr("%1 przed").arg(text);
}

void ReminderCenter::refresh() {
    const QList<qint64> leads = leadMinutes();
    const QList<NotchLeads::Entry> entries = NotchLeads::load();
    // Counted up before the early return, so that losing the leads or the access also cancels an
    // answer still on its way; it would otherwise fill the list again.
    const quint64 generation = ++m_generation;
    if ((leads.isEmpty() && entries.isEmpty()) || !CalendarService::shared().hasAccess()) {
        if (!m_pending.isEmpty()) setPending({});
        return;
    }
    const QDateTime now = Platform::get<Clock>().now();
    // The leads are sorted, so the last is the largest. An event further ahead than the largest
    // lead cannot be due yet: with 60 minutes the window ends 3660 s from now. Negative leads do
    // not shorten it below one minute.
    qint64 largest = leads.isEmpty() ? 0 : std::max<qint64>(0, leads.last());
    for (const NotchLeads::Entry& e : entries) largest = std::max(largest, e.lead);
    // Entries come from the setting without passing readLead(), so their leads are capped here to
    // keep the sum in seconds small.
    largest = std::min(largest, kMaxLeadMinutes);
    CalendarService::shared().events(
        now.addSecs(-86400), now.addSecs(largest * 60 + 60), this,
        [this, generation, leads, now](const QList<StoreEvent>& events) {
            // An answer overtaken by a newer refresh is dropped, since its leads and its time are
            // out of date.
            if (generation == m_generation) build(events, leads, now);
        });
}

// Makes one reminder for each due lead of an event, then keeps one per occurrence. The leads and
// the time are those of the refresh that asked; entries and dismissals are read afresh.
void ReminderCenter::build(const QList<StoreEvent>& events, const QList<qint64>& leads,
                           const QDateTime& now) {
    const QList<NotchLeads::Entry> entries = NotchLeads::load();
    const QSet<QString> dismissed = loadDismissed();
    QList<EventReminder> found;
    // Compared as numbers: a time in local time is worked out anew at each
    // comparison, and the window may hold thousands of events.
    const qint64 nowMs = now.toMSecsSinceEpoch();
    for (const StoreEvent& event : events) {
        if (!event.start.isValid()) continue;
        QList<qint64> own = leads;
        // The event's own lead joins the global ones; when both are equal the duplicate goes
        // below, as it would give the same id twice.
        if (const auto lead = NotchLeads::lead(event, entries)) own << *lead;
        std::sort(own.begin(), own.end());
        own.erase(std::unique(own.begin(), own.end()), own.end());
        const QString prefix =
            event.itemId + "|" + QString::number(event.start.toSecsSinceEpoch()) + "|";
        for (qint64 lead : own) {
            // Due from the start less the lead: 10:00 with 15 is due from 9:45. A negative lead
            // falls after the start, so -540 on an all-day event starting at midnight is due at
            // 09:00.
            if (nowMs < event.start.toMSecsSinceEpoch() - lead * 60000) continue;
            const QString id = prefix + QString::number(lead);
            if (dismissed.contains(id)) continue;
            found << EventReminder{id, event.title.value_or(QString()), event.start, event.allDay,
                                   event.color.isValid() ? event.color : kSystemRed};
        }
    }
    // Stable, because each event's leads were added in ascending order and the loop below keeps
    // the first of an occurrence: its shortest due lead. Four minutes before the start, with leads
    // 5 and 15, the one for 5 stays.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    QList<EventReminder> result;
    QSet<QString> seen;
    for (const EventReminder& r : found) {
        const QString key = occurrenceKey(r.id);
        if (seen.contains(key)) continue;
        seen.insert(key);
        result << r;
    }
    if (result == m_pending) return;
    announce(result);
    setPending(result);
}

// Ids are noted even while the sound is off, so turning it on does not ring for old reminders.
// Several new ones ring once together; a shorter lead falling due later has a new id and rings
// again.
void ReminderCenter::announce(const QList<EventReminder>& reminders) {
    bool fresh = false;
    for (const EventReminder& r : reminders) {
        if (m_announced.contains(r.id)) continue;
        m_announced.insert(r.id);
        fresh = true;
    }
    if (!fresh || !Settings::reminderSound.value()) return;
    Platform::get<SoundPlayer>().play(reminderSound());
}

// Dismissing lead 15 also records 30, 60 and the longer candidates, which are due already and
// would otherwise take its place. Leads 0 and 5 are not recorded and still come later.
void ReminderCenter::dismiss(const EventReminder& reminder) {
    QSet<QString> dismissed = loadDismissed();
    const QString key = occurrenceKey(reminder.id);
    const QStringList parts = reminder.id.split('|', Qt::SkipEmptyParts);
    const qint64 threshold = parts.isEmpty() ? 0 : readLead(parts.last()).value_or(0);
    QList<qint64> candidates = kDismissalLeads + leadMinutes();
    for (const NotchLeads::Entry& e : NotchLeads::load()) candidates << e.lead;
    for (qint64 lead : candidates)
        if (lead >= threshold) dismissed.insert(key + "|" + QString::number(lead));
    // Recorded by itself too, as its lead may have left the settings since and so be missing from
    // the candidates.
    dismissed.insert(reminder.id);
    recordDismissed(dismissed);
    // Taken off the list at once, without waiting for the answer to the refresh.
    QList<EventReminder> rest = m_pending;
    rest.removeIf([&](const EventReminder& r) { return r.id == reminder.id; });
    setPending(rest);
    refresh();
}

// A single value that is no number makes the whole map count as empty.
QSet<QString> ReminderCenter::loadDismissed() {
    const QVariant stored = Settings::dismissedReminders.raw();
    if (stored.typeId() != QMetaType::QVariantMap) return {};
    const QVariantMap map = stored.toMap();
    for (const QVariant& value : map)
        if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::LongLong &&
            value.typeId() != QMetaType::Int)
            return {};
    const QStringList keys = map.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

// Each new id keeps the later of its event's start and the moment of the
// dismissal, so that a dismissal is kept at least seven days after it was
// made: an event that runs for days does not come back at once.
void ReminderCenter::recordDismissed(const QSet<QString>& ids) {
    const double now =
        static_cast<double>(Platform::get<Clock>().now().toMSecsSinceEpoch()) / 1000.0;
    QVariantMap map;
    // A stored map that loadDismissed() refuses is replaced, not extended.
    if (!loadDismissed().isEmpty()) map = Settings::dismissedReminders.raw().toMap();
    for (const QString& id : ids) {
        // An id already stored keeps its time, so a later dismissal does not prolong it.
        if (map.contains(id)) continue;
        const QStringList parts = id.split('|', Qt::SkipEmptyParts);
        bool ok = false;
        const double start = parts.size() >= 2 ? parts[1].toDouble(&ok) : 0.0;
        map.insert(id, ok ? std::max(start, now) : now);
    }
    // An id stored with time 5000 goes at the first write from 609800 on. Nothing is trimmed
    // between writes.
    const double cutoff = now - NotchLeads::kKeepSeconds;
    for (auto it = map.begin(); it != map.end();)
        it = it.value().toDouble() > cutoff ? std::next(it) : map.erase(it);
    Settings::dismissedReminders.set(map);
}

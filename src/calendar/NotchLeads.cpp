/*
 * Keeps a list of leads as JSON in a single setting and finds the lead that belongs to a store
 * event. Nothing is cached: load() decodes the whole setting and save() replaces it, so a change
 * has to start from load(), as remove() does, or the other entries are lost.
 */
#include "calendar/NotchLeads.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

#include "core/Settings.h"
#include "platform/CalendarStore.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace NotchLeads {

namespace {

// A string is wrapped in a one-element array so that Qt does the escaping, then the two brackets
// are cut off: ["a"] becomes "a" with its quotes.
QByteArray jsonString(const QString& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// A JSON number that is a whole number within the signed 64-bit range.
std::optional<qint64> wholeNumber(const QJsonValue& value) {
    // The bound is tighter than 64 bits: up to 9.0e15, just under 2^53, a double holds whole
    // numbers exactly, so the cast loses nothing. 30 passes, 30.5 does not.
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    if (d != std::floor(d) || std::fabs(d) > 9.0e15) return std::nullopt;
    return static_cast<qint64>(d);
}

}  // namespace

QByteArray encode(const QList<Entry>& entries) {
    QByteArray out = "[";
    for (const Entry& e : entries) {
        if (out.size() > 1) out += ',';
        out += "{\"id\":" + jsonString(e.id) + ",\"title\":" + jsonString(e.title) +
               ",\"start\":" + QByteArray::number(e.start, 'f', QLocale::FloatingPointShortest) +
               ",\"lead\":" + QByteArray::number(e.lead) + "}";
    }
    return out + "]";
}

// Bytes that are not a JSON array give an empty list, and a malformed element is skipped without
// losing its neighbours.
QList<Entry> decode(const QByteArray& bytes) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    QList<Entry> entries;
    for (const QJsonValue& element : document.array()) {
        const QJsonObject o = element.toObject();
        const std::optional<qint64> lead = wholeNumber(o.value("lead"));
        if (!o.value("id").isString() || !o.value("title").isString() ||
            !o.value("start").isDouble() || !lead)
            continue;
        entries << Entry{o.value("id").toString(), o.value("title").toString(),
                         o.value("start").toDouble(), *lead};
    }
    return entries;
}

QList<Entry> load() {
    return decode(Settings::notchLeads.value());
}

// Entries whose start is kKeepSeconds or more in the past are dropped at each save, so remove()
// prunes them too.
void save(const QList<Entry>& entries) {
    const double cutoff =
        static_cast<double>(Platform::get<Clock>().now().toMSecsSinceEpoch()) / 1000.0 -
        kKeepSeconds;
    QList<Entry> kept;
    for (const Entry& e : entries)
        if (e.start > cutoff) kept << e;
    Settings::notchLeads.set(encode(kept));
}

void remove(const QString& id) {
    QList<Entry> entries = load();
    entries.removeIf([&](const Entry& e) { return e.id == id; });
    save(entries);
}

// The first entry that fits wins. An id match ignores the start; otherwise the title must be equal
// and the starts less than a second apart, so 1000.0 fits 1000.4 but not 1001.0.
std::optional<qint64> lead(const StoreEvent& event, const QList<Entry>& entries) {
    const double start = static_cast<double>(event.start.toMSecsSinceEpoch()) / 1000.0;
    for (const Entry& e : entries) {
        if (e.id == event.itemId) return e.lead;
        if (event.title && e.title == *event.title && std::fabs(e.start - start) < 1.0)
            return e.lead;
    }
    return std::nullopt;
}

}  // namespace NotchLeads

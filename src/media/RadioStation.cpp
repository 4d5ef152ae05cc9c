/*
 * Converts stations between three forms: the directory's JSON answer, the app's own stored JSON,
 * and the struct used in memory. Directory answers go through parseStations, which hands each
 * object to fromDirectoryEntry with one shared set of seen names, so duplicates are dropped within
 * that answer. Stored data goes through toJson and fromJson, for single stations and lists alike.
 * Directory input is read leniently, with gaps filled by empty strings or 0, while the stored form
 * must be complete.
 */
#include "media/RadioStation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <cmath>

namespace {

// The stored form's text keys, each with its field, in field order.
const struct {
    const char* key;
    // The table drives both toJson and fromJson. A row added here also becomes a required key, so
    // entries stored earlier without it no longer decode.
    QString RadioStation::*field;
} kTextFields[] = {
    {"id", &RadioStation::id},           {"name", &RadioStation::name},
    {"url", &RadioStation::url},         {"favicon", &RadioStation::favicon},
    {"country", &RadioStation::country}, {"countryCode", &RadioStation::countryCode},
    {"tags", &RadioStation::tags},       {"codec", &RadioStation::codec},
};

// A missing key and a value of another type both give an empty string, so callers need only one
// emptiness check.
QString stringOr(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// A JSON number that is a whole number within 64 bits.
std::optional<qint64> integerOf(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const QVariant number = value.toVariant();
    if (number.typeId() == QMetaType::LongLong || number.typeId() == QMetaType::Int ||
        number.typeId() == QMetaType::ULongLong)
        return number.toLongLong();
    const double d = value.toDouble();
    // A fraction such as 128.5 fails the floor test. The limit stays below 2^53, about 9.007e15,
    // up to which a double holds each whole number exactly.
    if (d != std::floor(d) || std::abs(d) > 9.0e15) return std::nullopt;
    return static_cast<qint64>(d);
}

}  // namespace

QString RadioStation::subtitle() const {
    QStringList parts;
    if (!countryCode.isEmpty()) parts << countryCode.toUpper();
    // Skipping empty parts lets ",jazz,pop" still yield "jazz".
    const QStringList pieces = tags.split(u',', Qt::SkipEmptyParts);
    if (!pieces.isEmpty()) {
        const QString first = pieces.first().trimmed();
        if (!first.isEmpty()) parts << first;
    }
    if (bitrate > 0) parts << QString::number(bitrate) + " kb/s";
    return parts.join(QStringLiteral(" \u00b7 "));
}

QJsonObject RadioStation::toJson() const {
    QJsonObject object;
    for (const auto& [key, field] : kTextFields) object.insert(QLatin1String(key), this->*field);
    object.insert("bitrate", bitrate);
    return object;
}

std::optional<RadioStation> RadioStation::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    RadioStation station;
    for (const auto& [key, field] : kTextFields) {
        const QJsonValue text = object.value(QLatin1String(key));
        // An absent key reads as undefined and fails here too, but an empty string passes.
        if (!text.isString()) return std::nullopt;
        station.*field = text.toString();
    }
    const std::optional<qint64> bitrate = integerOf(object.value("bitrate"));
    if (!bitrate) return std::nullopt;
    station.bitrate = *bitrate;
    return station;
}

QByteArray RadioStation::encodeList(const QList<RadioStation>& stations) {
    QJsonArray array;
    for (const RadioStation& station : stations) array.append(station.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<RadioStation>> RadioStation::decodeList(const QByteArray& data) {
    const QJsonDocument document = QJsonDocument::fromJson(data);
    // Malformed JSON gives a null document and ends here as no value, whereas "[]" gives an empty
    // list.
    if (!document.isArray()) return std::nullopt;
    QList<RadioStation> stations;
    for (const QJsonValue& value : document.array()) {
        // A damaged entry costs only itself, never the other favourites.
        if (std::optional<RadioStation> station = fromJson(value)) stations.append(*station);
    }
    return stations;
}

QByteArray RadioStation::encode(const RadioStation& station) {
    return QJsonDocument(station.toJson()).toJson(QJsonDocument::Compact);
}

std::optional<RadioStation> RadioStation::decode(const QByteArray& data) {
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject()) return std::nullopt;
    return fromJson(document.object());
}

std::optional<RadioStation> RadioStation::fromDirectoryEntry(const QJsonObject& entry,
                                                             QSet<QString>& seenNames) {
    const QJsonValue id = entry.value("stationuuid");
    const QJsonValue rawName = entry.value("name");
    if (!id.isString() || !rawName.isString()) return std::nullopt;
    const QString name = rawName.toString().trimmed();
    if (name.isEmpty()) return std::nullopt;
    QString url = stringOr(entry, "url_resolved");
    if (url.isEmpty()) url = stringOr(entry, "url");
    if (url.isEmpty()) return std::nullopt;
    const QString key = name.toLower();
    if (seenNames.contains(key)) return std::nullopt;
    // The name is recorded only once the entry has passed the other checks, so one without a
    // stream address doesn't block a later namesake. " Abc " followed by "abc" keeps the first,
    // named "Abc".
    seenNames.insert(key);

    RadioStation station;
    station.id = id.toString();
    station.name = name;
    station.url = url;
    station.favicon = stringOr(entry, "favicon");
    station.country = stringOr(entry, "country");
    station.countryCode = stringOr(entry, "countrycode");
    station.tags = stringOr(entry, "tags");
    station.codec = stringOr(entry, "codec");
    // Unlike in fromJson, an unusable bitrate doesn't reject the station; 0 makes subtitle leave
    // that part out.
    station.bitrate = integerOf(entry.value("bitrate")).value_or(0);
    return station;
}

std::optional<QList<RadioStation>> RadioStation::parseStations(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isArray()) return std::nullopt;
    const QJsonArray array = document.array();
    // Checked before any entry is converted, so a single non-object voids the whole answer.
    for (const QJsonValue& value : array)
        if (!value.isObject()) return std::nullopt;
    QSet<QString> seen;
    QList<RadioStation> stations;
    for (const QJsonValue& value : array)
        if (std::optional<RadioStation> station = fromDirectoryEntry(value.toObject(), seen))
            stations.append(*station);
    return stations;
}

// Hashes the same nine fields that == compares, so equal stations hash alike. Two copies with one
// id but different bitrates count as separate keys.
size_t qHash(const RadioStation& s, size_t seed) {
    return qHashMulti(seed, s.id, s.name, s.url, s.favicon, s.country, s.countryCode, s.tags,
                      s.codec, s.bitrate);
}

/*
 * Turns settings text into typed values and back. A byte scanner first marks where each key and
 * value begins and ends; each marked piece is then parsed and decoded apart from its neighbours.
 * An entry that fails is carried along as raw bytes, which encode writes back unchanged, so
 * loading and saving does not lose it. Values to be written are expected to have passed through
 * normalized, since other types have no tag.
 */
#include "platform/SettingsFileFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cctype>
#include <utility>

namespace {

// The tag in "t" restores what JSON alone would blur: the double 2.0 and the integer 2 may both be
// written as 2, and a byte array becomes Base64 text that looks like any other string.
QJsonObject encodeValue(const QVariant& value) {
    QJsonObject o;
    switch (value.typeId()) {
        case QMetaType::Bool:
            o["t"] = "bool";
            o["v"] = value.toBool();
            break;
        case QMetaType::LongLong:
            o["t"] = "int";
            o["v"] = value.toLongLong();
            break;
        case QMetaType::Double:
            o["t"] = "double";
            o["v"] = value.toDouble();
            break;
        case QMetaType::QString:
            o["t"] = "string";
            o["v"] = value.toString();
            break;
        case QMetaType::QStringList:
            o["t"] = "strings";
            o["v"] = QJsonArray::fromStringList(value.toStringList());
            break;
        case QMetaType::QByteArray:
            o["t"] = "data";
            o["v"] = QString::fromLatin1(value.toByteArray().toBase64());
            break;
        case QMetaType::QVariantMap: {
            QJsonObject inner;
            const QVariantMap map = value.toMap();
            for (auto it = map.begin(); it != map.end(); ++it)
                inner[it.key()] = encodeValue(it.value());
            o["t"] = "dict";
            o["v"] = inner;
            break;
        }
        case QMetaType::QVariantList: {
            QJsonArray inner;
            for (const QVariant& item : value.toList()) inner.append(encodeValue(item));
            o["t"] = "array";
            o["v"] = inner;
            break;
        }
        default:
            break;
    }
    return o;
}

// The tag and the JSON type of "v" must agree, so {"t":"int","v":"5"} gives none instead of 0. One
// bad element fails the whole container around it: a dictionary comes back complete or not at all,
// and parse then keeps its raw bytes.
std::optional<QVariant> decode(const QJsonValue& json) {
    if (!json.isObject()) return std::nullopt;
    const QJsonObject o = json.toObject();
    const QString t = o.value("t").toString();
    const QJsonValue v = o.value("v");
    if (t == "bool" && v.isBool()) return QVariant(v.toBool());
    // isDouble is true of every JSON number; toInteger is used because going through a double
    // would round integers beyond 2^53.
    if (t == "int" && v.isDouble()) return QVariant::fromValue<qint64>(v.toInteger());
    if (t == "double" && v.isDouble()) return QVariant(v.toDouble());
    if (t == "string" && v.isString()) return QVariant(v.toString());
    if (t == "data" && v.isString())
        return QVariant(QByteArray::fromBase64(v.toString().toLatin1()));
    if (t == "strings" && v.isArray()) {
        QStringList list;
        for (const QJsonValue& item : v.toArray()) {
            if (!item.isString()) return std::nullopt;
            list.append(item.toString());
        }
        return QVariant(list);
    }
    if (t == "dict" && v.isObject()) {
        QVariantMap map;
        const QJsonObject inner = v.toObject();
        for (auto it = inner.begin(); it != inner.end(); ++it) {
            auto item = decode(it.value());
            if (!item) return std::nullopt;
            map.insert(it.key(), *item);
        }
        return QVariant(map);
    }
    if (t == "array" && v.isArray()) {
        QVariantList list;
        for (const QJsonValue& element : v.toArray()) {
            auto item = decode(element);
            if (!item) return std::nullopt;
            list.append(*item);
        }
        return QVariant(list);
    }
    return std::nullopt;
}

// Finds the extent of JSON values in the file's text without decoding them,
// so that one value that does not decode (bad UTF-8, nesting too deep, an
// unknown type) spoils only itself. Nesting is counted, never recursed.
class RawJsonScanner {
public:
    // The text is held by reference and must outlive the scanner.
    explicit RawJsonScanner(const QByteArray& text) : m_text(text) {}

    // Offsets into the whole text, end exclusive, so a span found by one call can be handed to the
    // next, as parse does with the "values" object.
    struct Span {
        qsizetype begin = 0;
        qsizetype end = 0;
        QByteArray bytes(const QByteArray& text) const { return text.mid(begin, end - begin); }
    };
    using Member = std::pair<Span, Span>;  // key with its quotes, value

    // The members of the object at `at`, or none when it is not one.
    std::optional<QList<Member>> object(Span at) {
        m_pos = at.begin;
        m_end = at.end;
        QList<Member> members;
        skipSpace();
        if (!take('{')) return std::nullopt;
        skipSpace();
        if (take('}')) return finished() ? std::optional(members) : std::nullopt;
        while (true) {
            skipSpace();
            const qsizetype keyBegin = m_pos;
            if (peek() != '"' || !skipString()) return std::nullopt;
            const Span key{keyBegin, m_pos};
            skipSpace();
            if (!take(':')) return std::nullopt;
            skipSpace();
            const qsizetype valueBegin = m_pos;
            if (!skipValue()) return std::nullopt;
            members.append({key, Span{valueBegin, m_pos}});
            skipSpace();
            if (take(',')) continue;
            if (take('}')) return finished() ? std::optional(members) : std::nullopt;
            return std::nullopt;
        }
    }

private:
    char peek() const { return m_pos < m_end ? m_text.at(m_pos) : '\0'; }
    bool take(char c) {
        if (peek() != c) return false;
        ++m_pos;
        return true;
    }
    // Anything but white space after the closing brace refuses the object, so a root followed by
    // leftovers is not taken.
    bool finished() {
        skipSpace();
        return m_pos == m_end;
    }
    void skipSpace() {
        while (m_pos < m_end && QByteArrayView(" \t\r\n").contains(m_text.at(m_pos))) ++m_pos;
    }
    // Starts on the opening quote and stops just past the closing one. A backslash takes the next
    // byte with it, so the inner quote of "a\"b" does not end the string.
    bool skipString() {
        for (++m_pos; m_pos < m_end; ++m_pos) {
            const char c = m_text.at(m_pos);
            if (c == '\\')
                ++m_pos;
            else if (c == '"') {
                ++m_pos;
                return true;
            }
        }
        return false;
    }
    bool skipValue() {
        const char first = peek();
        if (first == '"') return skipString();
        if (first == '{' || first == '[') {
            // One counter serves both kinds of bracket: for {"a":[1]} it goes 1, 2, 1, 0 and the
            // scan stops past the last brace. A mismatched [} therefore passes here and is refused
            // by parseValue, which spoils one entry and not the file.
            qsizetype depth = 0;
            while (m_pos < m_end) {
                const char c = m_text.at(m_pos);
                // Strings are stepped over whole, so brackets inside them do not count.
                if (c == '"') {
                    if (!skipString()) return false;
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') --depth;
                ++m_pos;
                if (depth == 0) return true;
            }
            return false;
        }
        // Numbers and words are taken by their characters alone: -1.5e+3, true and even abc pass,
        // and parseValue judges them later. An empty run fails, as in {"a":,}.
        const qsizetype begin = m_pos;
        while (m_pos < m_end && (std::isalnum(static_cast<unsigned char>(m_text.at(m_pos))) ||
                                 QByteArrayView("+-.").contains(m_text.at(m_pos))))
            ++m_pos;
        return m_pos > begin;
    }

    const QByteArray& m_text;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
};

// One JSON value on its own; none when it does not parse.
std::optional<QJsonValue> parseValue(const QByteArray& bytes) {
    QJsonParseError error{};
    // The brackets make a bare number or string a document that fromJson accepts. The size check
    // refuses a piece that does not hold exactly one value.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + bytes + "]", &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return std::nullopt;
    return doc.array().at(0);
}

// Wraps the value in an array and cuts the brackets off again: ["a"] is 5 bytes, and mid(1, 3)
// leaves "a" with its quotes. Keys go through here too, so they come out escaped.
QByteArray compact(const QJsonValue& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// One JSON value read as well as it can be: bytes that are not UTF-8 read as
// U+FFFD (`lenient` tells), where a strict read would lose the whole value.
std::optional<QJsonValue> parseLeniently(const QByteArray& bytes, bool* lenient) {
    *lenient = false;
    if (auto value = parseValue(bytes)) return value;
    const QByteArray repaired = QString::fromUtf8(bytes).toUtf8();
    // If decoding and encoding again changes nothing, the UTF-8 was already valid and the failure
    // lies elsewhere, so a second parse would fail the same way.
    if (repaired == bytes) return std::nullopt;
    auto value = parseValue(repaired);
    *lenient = value.has_value();
    return value;
}

}  // namespace

namespace SettingsFileFormat {

// Brings a value to the types encodeValue can tag: an int 5 becomes a qint64 5, a float a double.
// An element that cannot be stored is dropped without a gap, so a list of three with one such
// element comes out with two.
QVariant normalized(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Double:
        case QMetaType::QString:
        case QMetaType::QStringList:
        case QMetaType::QByteArray:
            return value;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            return QVariant::fromValue<qint64>(value.toLongLong());
        case QMetaType::Float:
            return QVariant(value.toDouble());
        case QMetaType::QVariantMap: {
            QVariantMap out;
            const QVariantMap in = value.toMap();
            for (auto it = in.begin(); it != in.end(); ++it) {
                const QVariant v = normalized(it.value());
                if (v.isValid()) out.insert(it.key(), v);
            }
            return out;
        }
        case QMetaType::QVariantList: {
            QVariantList out;
            for (const QVariant& item : value.toList()) {
                const QVariant v = normalized(item);
                if (v.isValid()) out.append(v);
            }
            return out;
        }
        default:
            return {};
    }
}

// The root members are located first, then the entries under "values" are decoded. Root members
// other than the four named here are passed over and do not reach encode.
std::optional<SettingsFileValues> parse(const QByteArray& text, const char* formatName) {
    RawJsonScanner scanner(text);
    std::optional<QByteArray> format;
    std::optional<RawJsonScanner::Span> valuesAt;
    SettingsFileValues out;
    // Some editors save UTF-8 with a byte-order mark in front.
    const qsizetype start = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (const auto root = scanner.object({start, text.size()})) {
        for (const auto& [key, value] : *root) {
            const auto name = parseValue(key.bytes(text));
            if (!name) continue;
            if (name->toString() == "format") format = value.bytes(text);
            if (name->toString() == "values") valuesAt = value;
            if (name->toString() == "removed") {
                const auto removed = parseValue(value.bytes(text));
                for (const QJsonValue& item : removed ? removed->toArray() : QJsonArray())
                    if (item.isString()) out.removed.append(item.toString());
            }
            if (name->toString() == "for") {
                const auto owner = parseValue(value.bytes(text));
                if (owner) out.owner = owner->toString();
            }
        }
    }
    // Checked after the loop so that the root members may come in any order; of a repeated
    // "format" or "values" the last counts. A format that is not a string reads as an empty one.
    const auto formatValue = format ? parseValue(*format) : std::nullopt;
    const auto members = valuesAt ? scanner.object(*valuesAt) : std::nullopt;
    if (!formatValue || formatValue->toString() != formatName || !members) return std::nullopt;
    for (const auto& [keyAt, valueAt] : *members) {
        const QByteArray rawKey = keyAt.bytes(text);
        const QByteArray rawValue = valueAt.bytes(text);
        const auto name = parseValue(rawKey);
        bool lenient = false;
        const auto json = parseLeniently(rawValue, &lenient);
        const auto value = json ? decode(*json) : std::nullopt;
        if (name && value) {
            out.stored.insert(name->toString(), *value);
            // A lenient value goes into both maps: stored has the repaired text for use, while
            // kept has the original bytes for encode to write.
            if (lenient) {
                out.kept.insert(name->toString(), rawValue);
                out.lenient.insert(name->toString());
                out.notes.append(QString("wartość „%1” zawiera bajty spoza UTF-8; odczytana z "
                                         "zastępczymi znakami, w pliku bez zmian")
                                     .arg(name->toString()));
            }
        } else if (name) {
            // Sound JSON with an unknown tag ends up here too, such as {"t":"date","v":1}.
            out.kept.insert(name->toString(), rawValue);
            out.notes.append(QString("wartość „%1” nie daje się odczytać; zachowana w pliku")
                                 .arg(name->toString()));
        } else {
            // With no name to file it under, the entry is kept as a raw pair, in the order found.
            out.keptEntries.append({rawKey, rawValue});
            out.notes.append("wpis o nieczytelnej nazwie zachowany w pliku");
        }
    }
    return out;
}

QByteArray encode(const SettingsFileValues& file, const char* formatName) {
    QList<QByteArray> lines;
    // QMap orders the entries by key, so the same values give the same text whatever order they
    // were set in.
    QMap<QString, QByteArray> values = file.kept;
    // A value kept as stored wins: it is there only while nothing changed it.
    for (auto it = file.stored.begin(); it != file.stored.end(); ++it)
        if (!values.contains(it.key())) values.insert(it.key(), compact(encodeValue(it.value())));
    for (auto it = values.begin(); it != values.end(); ++it)
        lines.append("        " + compact(it.key()) + ": " + it.value());
    for (const auto& [key, value] : file.keptEntries) lines.append("        " + key + ": " + value);
    QByteArray extra;
    if (!file.owner.isEmpty()) extra += "    \"for\": " + compact(file.owner) + ",\n";
    if (!file.removed.isEmpty())
        extra += "    \"removed\": " + compact(QJsonArray::fromStringList(file.removed)) + ",\n";
    return "{\n    \"format\": " + compact(QString(formatName)) + ",\n" + extra +
           "    \"values\": {\n" + lines.join(",\n") + (lines.isEmpty() ? "" : "\n") + "    }\n}\n";
}

// As `encode` lays out an entry: its indent, key, colon and value, and the
// comma and line end after it.
qint64 entryBytes(const QByteArray& storedKey, const QByteArray& storedValue) {
    // For the key volume with the integer 5: 8 for the indent, 8 for the quoted key, 2 for colon
    // and space, 17 for {"t":"int","v":5} and 2 for comma and line end, 37 in all. The last entry
    // has no comma, so a sum over the entries comes out one byte high.
    return 8 + storedKey.size() + 2 + storedValue.size() + 2;
}

// The key is measured as written, quoted and escaped, in UTF-8 bytes and not in characters.
qint64 entryBytes(const QString& key, const QByteArray& storedValue) {
    return entryBytes(compact(key), storedValue);
}

qint64 entryBytes(const QString& key, const QVariant& value) {
    return entryBytes(key, compact(encodeValue(value)));
}

}  // namespace SettingsFileFormat

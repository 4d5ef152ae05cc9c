#include "platform/UserDefaults.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <cctype>

#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/FileLogger.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PlatformLog.h"

namespace {

const char* const kFormat = "brimlet-defaults-1";
constexpr qint64 kMaxFileBytes = 1LL << 30;

// Settings values keep one of eight types; everything else is refused.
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

QJsonObject encode(const QVariant& value) {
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
            for (auto it = map.begin(); it != map.end(); ++it) inner[it.key()] = encode(it.value());
            o["t"] = "dict";
            o["v"] = inner;
            break;
        }
        case QMetaType::QVariantList: {
            QJsonArray inner;
            for (const QVariant& item : value.toList()) inner.append(encode(item));
            o["t"] = "array";
            o["v"] = inner;
            break;
        }
        default:
            break;
    }
    return o;
}

std::optional<QVariant> decode(const QJsonValue& json) {
    if (!json.isObject()) return std::nullopt;
    const QJsonObject o = json.toObject();
    const QString t = o.value("t").toString();
    const QJsonValue v = o.value("v");
    if (t == "bool" && v.isBool()) return QVariant(v.toBool());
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

bool isNumber(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
}

// Finds the extent of JSON values in the file's text without decoding them,
// so that one value that does not decode (bad UTF-8, nesting too deep, an
// unknown type) spoils only itself. Nesting is counted, never recursed.
class RawJsonScanner {
public:
    explicit RawJsonScanner(const QByteArray& text) : m_text(text) {}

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
    bool finished() {
        skipSpace();
        return m_pos == m_end;
    }
    void skipSpace() {
        while (m_pos < m_end && QByteArrayView(" \t\r\n").contains(m_text.at(m_pos))) ++m_pos;
    }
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
            qsizetype depth = 0;
            while (m_pos < m_end) {
                const char c = m_text.at(m_pos);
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
    const QJsonDocument doc = QJsonDocument::fromJson("[" + bytes + "]", &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return std::nullopt;
    return doc.array().at(0);
}

QByteArray compact(const QJsonValue& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

// What a write puts in the file: taken on the main thread, encoded on the queue.
struct UserDefaults::Snapshot {
    QVariantMap stored;
    QMap<QString, QByteArray> kept;
    QList<QPair<QByteArray, QByteArray>> keptEntries;

    QByteArray encoded() const {
        QList<QByteArray> lines;
        QMap<QString, QByteArray> values = kept;
        for (auto it = stored.begin(); it != stored.end(); ++it)
            values.insert(it.key(), compact(encode(it.value())));
        for (auto it = values.begin(); it != values.end(); ++it)
            lines.append("        " + compact(it.key()) + ": " + it.value());
        for (const auto& [key, value] : keptEntries) lines.append("        " + key + ": " + value);
        return "{\n    \"format\": " + compact(QString(kFormat)) + ",\n    \"values\": {\n" +
               lines.join(",\n") + (lines.isEmpty() ? "" : "\n") + "    }\n}\n";
    }
};

std::unique_ptr<UserDefaults> UserDefaults::createDefault() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<UserDefaults>(dir + "/Brimlet/settings.json",
                                          Platform::get<Paths>().logFile("settings.log"));
}

UserDefaults::UserDefaults(QString filePath, QString logPath)
    : m_path(std::move(filePath)), m_logPath(std::move(logPath)) {
    if (!m_path.isEmpty()) {
        m_queue = std::make_unique<SerialQueue>("brimlet.settings");
        m_file = std::make_unique<RetriedFileWrite>(
            m_path, *m_queue,
            [this]() -> RetriedFileWrite::Contents {
                return [data = snapshot()] { return data.encoded(); };
            },
            kWriteDelay, kRetryDelay);
        connect(m_file.get(), &RetriedFileWrite::written, this, &UserDefaults::written);
    }
    load();
}

UserDefaults::~UserDefaults() {
    if (!m_file) return;
    if (const auto error = m_file->writeLeft())
        qCWarning(lcPlatform).noquote() << "Brimlet ustawienia: zapis nieudany:" << *error;
}

void UserDefaults::registerDefaults(const QVariantMap& values) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant v = normalized(it.value());
        if (v.isValid()) m_registered.insert(it.key(), v);
    }
}

QVariant UserDefaults::value(const QString& key) const {
    auto it = m_stored.constFind(key);
    if (it != m_stored.constEnd()) return *it;
    return m_registered.value(key);
}

bool UserDefaults::hasStoredValue(const QString& key) const {
    return m_stored.contains(key);
}

void UserDefaults::setValue(const QString& key, const QVariant& value) {
    if (!value.isValid()) {
        remove(key);
        return;
    }
    const QVariant v = normalized(value);
    if (!v.isValid()) {
        qCWarning(lcPlatform).noquote()
            << "Brimlet ustawienia: nieobsługiwany typ wartości dla" << key;
        return;
    }
    auto it = m_stored.constFind(key);
    if (it != m_stored.constEnd() && it->typeId() == v.typeId() && *it == v) return;
    m_stored.insert(key, v);
    m_kept.remove(key);
    if (m_file) m_file->changed();
    emit changed(key);
}

void UserDefaults::remove(const QString& key) {
    if (m_stored.remove(key) == 0) return;
    if (m_file) m_file->changed();
    emit changed(key);
}

namespace {

// The stored value when `accepts` takes it, else the registered one.
template <class Accepts>
QVariant typed(const QVariantMap& stored, const QVariantMap& registered, const QString& key,
               Accepts accepts) {
    const QVariant v = stored.value(key);
    if (accepts(v)) return v;
    const QVariant fallback = registered.value(key);
    return accepts(fallback) ? fallback : QVariant();
}

}  // namespace

bool UserDefaults::boolValue(const QString& key, bool fallback) const {
    const QVariant v = typed(m_stored, m_registered, key, [](const QVariant& v) {
        return v.typeId() == QMetaType::Bool || isNumber(v);
    });
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (isNumber(v)) return v.toDouble() != 0.0;
    return fallback;
}

qint64 UserDefaults::intValue(const QString& key, qint64 fallback) const {
    const QVariant v = typed(m_stored, m_registered, key, isNumber);
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    if (v.typeId() == QMetaType::Double) return static_cast<qint64>(v.toDouble());
    return fallback;
}

double UserDefaults::doubleValue(const QString& key, double fallback) const {
    const QVariant v = typed(m_stored, m_registered, key, isNumber);
    return isNumber(v) ? v.toDouble() : fallback;
}

QString UserDefaults::stringValue(const QString& key, const QString& fallback) const {
    const QVariant v = typed(m_stored, m_registered, key,
                             [](const QVariant& v) { return v.typeId() == QMetaType::QString; });
    return v.typeId() == QMetaType::QString ? v.toString() : fallback;
}

std::optional<QString> UserDefaults::optionalString(const QString& key) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QString) return v.toString();
    return std::nullopt;
}

QStringList UserDefaults::stringList(const QString& key) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QStringList) return v.toStringList();
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList out;
        for (const QVariant& item : v.toList()) {
            if (item.typeId() != QMetaType::QString) return {};
            out.append(item.toString());
        }
        return out;
    }
    return {};
}

QByteArray UserDefaults::data(const QString& key) const {
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

QVariantMap UserDefaults::dictionary(const QString& key) const {
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

QVariantList UserDefaults::array(const QString& key) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QVariantList) return v.toList();
    if (v.typeId() == QMetaType::QStringList) {
        QVariantList out;
        for (const QString& s : v.toStringList()) out.append(s);
        return out;
    }
    return {};
}

bool UserDefaults::isOn(const QString& key) const {
    const QVariant v = value(key);
    return !(v.typeId() == QMetaType::Bool && !v.toBool());
}

void UserDefaults::load() {
    if (m_path.isEmpty()) return;
    const QFileInfo info(m_path);
    if (!info.exists()) return;
    // A folder or a FIFO in its place is never read, nor moved aside.
    const auto read = readRegularFile(m_path, kMaxFileBytes);
    if (!read) {
        log("nie można odczytać " + m_path);
        setProblem(QString("Nie można odczytać pliku ustawień %1.").arg(m_path));
        return;
    }
    const QByteArray text = *read;

    // The frame (format and values) must hold; inside it each value stands alone.
    RawJsonScanner scanner(text);
    std::optional<QByteArray> format;
    std::optional<RawJsonScanner::Span> valuesAt;
    if (const auto root = scanner.object({0, text.size()})) {
        for (const auto& [key, value] : *root) {
            const auto name = parseValue(key.bytes(text));
            if (name && name->toString() == "format") format = value.bytes(text);
            if (name && name->toString() == "values") valuesAt = value;
        }
    }
    const auto formatName = format ? parseValue(*format) : std::nullopt;
    const auto members = valuesAt ? scanner.object(*valuesAt) : std::nullopt;
    if (formatName && formatName->toString() == kFormat && members) {
        for (const auto& [keyAt, valueAt] : *members) {
            const QByteArray rawKey = keyAt.bytes(text);
            const QByteArray rawValue = valueAt.bytes(text);
            const auto name = parseValue(rawKey);
            const auto json = parseValue(rawValue);
            const auto value = json ? decode(*json) : std::nullopt;
            if (name && value) {
                m_stored.insert(name->toString(), *value);
            } else if (name) {
                m_kept.insert(name->toString(), rawValue);
                log(QString("wartość „%1” nie daje się odczytać; zachowana w pliku")
                        .arg(name->toString()));
            } else {
                m_keptEntries.append({rawKey, rawValue});
                log("wpis o nieczytelnej nazwie zachowany w pliku");
            }
        }
        return;
    }
    // Keep the damaged file for the user instead of overwriting it.
    const QString stamp = Platform::get<Clock>().now().toUTC().toString("yyyyMMdd-HHmmss");
    QString aside = m_path + ".corrupt-" + stamp;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = m_path + ".corrupt-" + stamp + "-" + QString::number(n);
    // Through a link the damaged bytes are copied: the link stays, and the
    // next write goes through it to the file it leads to.
    if (info.isSymLink())
        writeFileAtomically(aside, text);
    else
        QFile::rename(m_path, aside);
    log("uszkodzony plik przeniesiony do " + aside);
    setProblem(QString("Plik ustawień był uszkodzony i został przeniesiony do %1.").arg(aside));
}

UserDefaults::Snapshot UserDefaults::snapshot() const {
    return {m_stored, m_kept, m_keptEntries};
}

void UserDefaults::written(const std::optional<QString>& error) {
    if (error) {
        log("zapis nieudany: " + *error);
        setProblem(QString("Nie udało się zapisać ustawień (%1). Zmiany są zachowane do "
                           "ponownej próby.")
                       .arg(*error));
        return;
    }
    if (!m_problem.isEmpty()) log("zapis udany");
    setProblem({});
}

void UserDefaults::flush() {
    if (m_file) m_file->flush();
}

void UserDefaults::setProblem(const QString& problem) {
    if (m_problem == problem) return;
    m_problem = problem;
    emit problemChanged();
}

void UserDefaults::log(const QString& message) const {
    qCWarning(lcPlatform).noquote() << "Brimlet ustawienia:" << message;
    if (m_logPath.isEmpty() || !m_queue || message == m_lastLogged) return;
    m_lastLogged = message;
    m_queue->async([logger = FileLogger(m_logPath),
                    line = FileLogger::linePrefix() + message + "\n"] { logger.appendLine(line); });
}

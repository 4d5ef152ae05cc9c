#include "platform/UserDefaults.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/FileLogger.h"
#include "platform/FolderWatch.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PlatformLog.h"

namespace {

const char* const kFormat = "brimlet-defaults-1";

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

std::optional<QVariant> storedOf(const QVariantMap& stored, const QString& key) {
    const auto it = stored.constFind(key);
    return it == stored.constEnd() ? std::nullopt : std::optional(*it);
}

bool sameValue(const std::optional<QVariant>& a, const std::optional<QVariant>& b) {
    return a.has_value() == b.has_value() && (!a || (a->typeId() == b->typeId() && *a == *b));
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

// One JSON value read as well as it can be: bytes that are not UTF-8 read as
// U+FFFD (`lenient` tells), where a strict read would lose the whole value.
std::optional<QJsonValue> parseLeniently(const QByteArray& bytes, bool* lenient) {
    *lenient = false;
    if (auto value = parseValue(bytes)) return value;
    const QByteArray repaired = QString::fromUtf8(bytes).toUtf8();
    if (repaired == bytes) return std::nullopt;
    auto value = parseValue(repaired);
    *lenient = value.has_value();
    return value;
}

const char* const kUnsavedFormat = "brimlet-unsaved-1";

// What a settings file holds, value by value.
struct FileValues {
    QVariantMap stored;
    // Values as stored that do not decode, or that decoded only leniently
    // (those are in `stored` as well), by key; and whole entries whose key
    // does not decode either.
    QMap<QString, QByteArray> kept;
    QList<QPair<QByteArray, QByteArray>> keptEntries;
    QSet<QString> lenient;
    // Why a value was not taken as it is, for the log.
    QStringList notes;
    // The unsaved changes' file: the keys removed and the settings file they
    // belong to.
    QStringList removed;
    QString owner;
};

// The members of {"format": <format>, "values": {...}, ...}: each value on
// its own; none when the frame does not hold.
std::optional<FileValues> parseFile(const QByteArray& text, const char* formatName) {
    RawJsonScanner scanner(text);
    std::optional<QByteArray> format;
    std::optional<RawJsonScanner::Span> valuesAt;
    FileValues out;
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
            if (lenient) {
                out.kept.insert(name->toString(), rawValue);
                out.lenient.insert(name->toString());
                out.notes.append(QString("wartość „%1” zawiera bajty spoza UTF-8; odczytana z "
                                         "zastępczymi znakami, w pliku bez zmian")
                                     .arg(name->toString()));
            }
        } else if (name) {
            out.kept.insert(name->toString(), rawValue);
            out.notes.append(QString("wartość „%1” nie daje się odczytać; zachowana w pliku")
                                 .arg(name->toString()));
        } else {
            out.keptEntries.append({rawKey, rawValue});
            out.notes.append("wpis o nieczytelnej nazwie zachowany w pliku");
        }
    }
    return out;
}

QByteArray encodeFile(const FileValues& file, const char* formatName) {
    QList<QByteArray> lines;
    QMap<QString, QByteArray> values = file.kept;
    // A value kept as stored wins: it is there only while nothing changed it.
    for (auto it = file.stored.begin(); it != file.stored.end(); ++it)
        if (!values.contains(it.key())) values.insert(it.key(), compact(encode(it.value())));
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

// The settings file as found on disk.
struct FileRead {
    enum Kind { Absent, Unreadable, Damaged, Read } kind = Absent;
    FileValues values;
    QByteArray digest;
    // Where a damaged file was put; none when it could not be moved.
    std::optional<QString> aside;
};

FileRead readSettingsFile(const QString& path) {
    const auto found = [](FileRead::Kind kind) {
        FileRead out;
        out.kind = kind;
        return out;
    };
    const QFileInfo info(path);
    if (!info.exists()) return found(FileRead::Absent);
    // A folder or a FIFO in its place is never read, nor moved aside.
    if (!info.isFile()) return found(FileRead::Unreadable);
    // Far more than settings ever hold; reading it could take the memory of
    // the whole machine.
    if (info.size() > UserDefaults::kMaxFileBytes) return found(FileRead::Damaged);
    const auto text = readRegularFile(path, UserDefaults::kMaxFileBytes);
    if (!text) return found(FileRead::Unreadable);
    auto values = parseFile(*text, kFormat);
    FileRead out = found(values ? FileRead::Read : FileRead::Damaged);
    if (values) out.values = std::move(*values);
    out.digest = QCryptographicHash::hash(*text, QCryptographicHash::Sha1);
    return out;
}

// A free name beside `path` ending in `tag` and the time.
QString besidePath(const QString& path, const QString& tag) {
    const QString stamp = Platform::get<Clock>().now().toUTC().toString("yyyyMMdd-HHmmss");
    QString aside = path + "." + tag + "-" + stamp;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + "." + tag + "-" + stamp + "-" + QString::number(n);
    return aside;
}

// Puts the damaged file aside for the user instead of overwriting it; the
// name it now has, none when it could not be moved.
std::optional<QString> setAside(const QString& path) {
    const QString aside = besidePath(path, "corrupt");
    // Through a link the damaged bytes are copied: the link stays, and the
    // next write goes through it to the file it leads to.
    const bool moved =
        QFileInfo(path).isSymLink() ? QFile::copy(path, aside) : QFile::rename(path, aside);
    if (!moved) return std::nullopt;
    return aside;
}

// The digest readSettingsFile gives the file as it now is.
QByteArray digestOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > UserDefaults::kMaxFileBytes) return {};
    const auto text = readRegularFile(path, UserDefaults::kMaxFileBytes);
    return text ? QCryptographicHash::hash(*text, QCryptographicHash::Sha1) : QByteArray();
}

// Whether the file was written within the last kSettleQuiet seconds.
bool writtenLately(const QString& path) {
    const QDateTime modified = QFileInfo(path).lastModified();
    return modified.isValid() && modified.msecsTo(QDateTime::currentDateTime()) <
                                     qint64(UserDefaults::kSettleQuiet * 1000);
}

// The file once it reads whole, or once it has stayed the same and unwritten
// for a while though it reads as damaged; a file whose bytes are `known` is
// taken as it is. On the queue: it waits.
FileRead readSettled(const QString& path, const QByteArray& known) {
    FileRead found = readSettingsFile(path);
    bool changed = true;
    for (int read = 1;
         read < UserDefaults::kSettleReads && found.kind == FileRead::Damaged &&
         !found.digest.isEmpty() && found.digest != known && (changed || writtenLately(path));
         ++read) {
        QThread::msleep(static_cast<unsigned long>(UserDefaults::kSettleDelay * 1000));
        FileRead again = readSettingsFile(path);
        changed = again.digest != found.digest;
        found = std::move(again);
    }
    return found;
}

// Temporary files of atomic writes that a crash left in `folder`.
void removeStaleTemporaries(const QString& folder, const QString& base) {
    static const QString kTemplateTail = "XXXXXX";
    const QString prefix = "." + base + ".";
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList({prefix + "*"}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString tail = entry.fileName().mid(prefix.size());
        const bool temporary = tail.size() == kTemplateTail.size() &&
                               std::all_of(tail.begin(), tail.end(), [](QChar c) {
                                   return c.isLetterOrNumber() && c.unicode() < 128;
                               });
        if (temporary && !entry.isSymLink()) QFile::remove(entry.filePath());
    }
}

// What the queue alone touches while writes and reads run there: the digest
// of the file last read or written, and the file set aside by a write.
struct QueueSide {
    QByteArray digest;
    QString setAsideByWrite;
    // The file as the write under way read it, and the values it held of
    // the keys that write changes (none where it held none).
    QByteArray readByWrite;
    QHash<QString, std::optional<QVariant>> replaced;
    // The values of the file as that write read it.
    QVariantMap readValues;
};

// The file a write here replaced, held open: a program that opened it before
// the write may still be writing into it.
struct ReplacedFile {
    int fd = -1;
    QByteArray digest;  // the file as the write read it
    QVariantMap values;
    QSet<QString> ours;  // the keys the write changed
    ~ReplacedFile() { ::close(fd); }
    QString path() const { return "/proc/self/fd/" + QString::number(fd); }
};

}  // namespace

struct UserDefaults::Sync {
    FolderWatch watch;
    QPointer<PlatformTimer> pendingReload;
    // When the change that the pending reading is for was heard: a reading
    // held up on the queue still tells a write from a read older than ours
    // by when that write came.
    QDateTime heard;
    // Keys changed here and not written yet, with the change's number.
    QHash<QString, quint64> dirty;
    quint64 changes = 0;
    quint64 taken = 0;  // the last change in the write under way
    bool lastWriteFailed = false;
    QSet<QString> lenient;
    QSet<QString> guarded;
    QString unsavedPath;
    // The unsaved changes of the last run were taken in: the file they came
    // from goes once they are written.
    bool restoring = false;
    // Said for the rest of the run once it happened (changes restored, a
    // file kept), unless a problem of the moment stands in front.
    QString notice;
    std::shared_ptr<QueueSide> queueSide = std::make_shared<QueueSide>();
    // For each key written here: the value the file held until that write
    // replaced it (none when it held none), the one written and when.
    struct Written {
        std::optional<QVariant> before;
        std::optional<QVariant> ours;
        QDateTime at;
    };
    QHash<QString, Written> written;

    static void scheduleReload(UserDefaults& d);
    static void reload(UserDefaults& d);
    static void takeIn(UserDefaults& d, FileRead found, const QDateTime& heard);
    static void watchReplaced(UserDefaults& d, std::shared_ptr<ReplacedFile> file);
    static void takeFromReplaced(UserDefaults& d, const ReplacedFile& file, FileValues found);
    static void changedHere(UserDefaults& d, const QString& key);
    static void takeUnsaved(UserDefaults& d);
    static void keepUnsaved(UserDefaults& d);
};

// What a write puts in the file: taken on the main thread, laid over the file
// as it then stands on the queue.
struct UserDefaults::Snapshot {
    QString path;
    FileValues all;
    // The keys changed here: their value, none when removed.
    QHash<QString, std::optional<QVariant>> changed;
    std::shared_ptr<QueueSide> queueSide;

    // The file as last read or written here: a damaged file behind a link,
    // copied aside when it was read, stays in place until a write.
    bool isKnown(const FileRead& found) const {
        return !found.digest.isEmpty() && found.digest == queueSide->digest;
    }

    QByteArray encoded() const {
        FileRead found = readSettled(path, queueSide->digest);
        queueSide->readByWrite = found.digest;
        queueSide->readValues = found.kind == FileRead::Read ? found.values.stored : QVariantMap();
        FileValues file = all;
        queueSide->replaced.clear();
        for (auto it = changed.begin(); it != changed.end(); ++it)
            queueSide->replaced.insert(it.key(),
                                       storedOf(found.kind == FileRead::Read ? found.values.stored
                                                : found.kind == FileRead::Absent ? QVariantMap()
                                                                                 : all.stored,
                                                it.key()));
        if (found.kind == FileRead::Read) {
            file = std::move(found.values);
            for (auto it = changed.begin(); it != changed.end(); ++it) {
                file.kept.remove(it.key());
                if (*it)
                    file.stored.insert(it.key(), **it);
                else
                    file.stored.remove(it.key());
            }
        } else if (found.kind == FileRead::Damaged && !isKnown(found)) {
            if (const auto aside = setAside(path)) queueSide->setAsideByWrite = *aside;
        }
        const QByteArray bytes = encodeFile(file, kFormat);
        // What another program wrote, now in this file too, is still to be
        // taken in: the reading after this write does not pass it by.
        const bool othersInIt = found.kind == FileRead::Read && !isKnown(found);
        if (!othersInIt)
            queueSide->digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        return bytes;
    }
};

std::unique_ptr<UserDefaults> UserDefaults::createDefault() {
    return std::make_unique<UserDefaults>(
        defaultFilePath(), Platform::get<Paths>().logFile("settings.log"), defaultUnsavedPath());
}

QString UserDefaults::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Brimlet/settings.json";
}

QString UserDefaults::defaultUnsavedPath() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + "/brimlet-unsaved-settings.json";
}

UserDefaults::UserDefaults(QString filePath, QString logPath, QString unsavedPath)
    : m_path(std::move(filePath)), m_logPath(std::move(logPath)), m_sync(std::make_unique<Sync>()) {
    m_sync->unsavedPath = std::move(unsavedPath);
    if (!m_path.isEmpty()) {
        m_queue = std::make_unique<SerialQueue>("brimlet.settings");
        m_file = std::make_unique<RetriedFileWrite>(
            m_path, *m_queue,
            [this]() -> RetriedFileWrite::Contents {
                return [data = snapshot()] { return data.encoded(); };
            },
            kWriteDelay, kRetryDelay);
        // A program that wrote the file between our reading it and our
        // replacing it would lose what it wrote.
        m_file->setStillCurrent([path = m_path, side = m_sync->queueSide] {
            return digestOf(path) == side->readByWrite;
        });
        m_file->setReplaced([this, side = m_sync->queueSide](int fd) {
            auto file = std::make_shared<ReplacedFile>();
            file->fd = fd;
            file->digest = side->readByWrite;
            file->values = side->readValues;
            for (auto it = side->replaced.begin(); it != side->replaced.end(); ++it)
                file->ours.insert(it.key());
            QMetaObject::invokeMethod(
                this, [this, file] { Sync::watchReplaced(*this, file); }, Qt::QueuedConnection);
        });
        connect(m_file.get(), &RetriedFileWrite::written, this, &UserDefaults::written);
        const QString folder = QFileInfo(m_path).absolutePath();
        m_sync->watch.setFolders({folder});
        const auto reload = [this] { Sync::scheduleReload(*this); };
        connect(&m_sync->watch, &FolderWatch::changed, this, reload);
        connect(&m_sync->watch, &FolderWatch::fileWritten, this, reload);
    }
    load();
    Sync::takeUnsaved(*this);
}

UserDefaults::~UserDefaults() {
    if (!m_file) return;
    if (const auto error = m_file->writeLeft()) {
        qCWarning(lcPlatform).noquote() << "Brimlet ustawienia: zapis nieudany:" << *error;
        Sync::keepUnsaved(*this);
    }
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
    if (it != m_stored.constEnd() && it->typeId() == v.typeId() && *it == v &&
        !m_sync->lenient.contains(key))
        return;
    Sync::changedHere(*this, key);
    m_stored.insert(key, v);
    if (m_file) m_file->changed();
    emit changed(key);
}

void UserDefaults::remove(const QString& key) {
    if (!m_stored.contains(key) && !m_kept.contains(key)) return;
    Sync::changedHere(*this, key);
    m_stored.remove(key);
    if (m_file) m_file->changed();
    emit changed(key);
}

void UserDefaults::keepBeforeReplacing(const QString& key) {
    if (m_stored.contains(key) || m_kept.contains(key)) m_sync->guarded.insert(key);
}

bool UserDefaults::isReadLeniently(const QString& key) const {
    return m_sync->lenient.contains(key);
}

void UserDefaults::Sync::changedHere(UserDefaults& d, const QString& key) {
    Sync& s = *d.m_sync;
    // The value as the file holds it goes with this change: the file is kept
    // first when the value did not decode, for a reader that could not read
    // it, or when it held more than was read.
    const bool unread = d.m_kept.contains(key);
    if ((s.guarded.remove(key) || unread) && d.m_queue) {
        const QString path = d.m_path;
        d.m_queue->run<std::optional<QString>>(
            &d,
            [path]() -> std::optional<QString> {
                const auto text = readRegularFile(path, kMaxFileBytes);
                if (!text) return std::nullopt;
                const QString copy = besidePath(path, "kept");
                if (writeFileAtomically(copy, *text)) return std::nullopt;
                return copy;
            },
            [&d, key](std::optional<QString> copy) {
                if (!copy) {
                    d.log(QString("nie udało się zachować pliku przed zmianą „%1”").arg(key));
                    return;
                }
                d.log(QString("przed zmianą nieczytelnej wartości „%1” plik zachowano jako %2")
                          .arg(key, *copy));
                d.m_sync->notice = QString(
                                       "Wartości „%1” nie dało się odczytać w całości. Plik "
                                       "ustawień sprzed jej zmiany zachowano jako %2.")
                                       .arg(key, *copy);
                d.setProblem(d.m_sync->notice);
            });
    }
    s.lenient.remove(key);
    d.m_kept.remove(key);
    s.dirty.insert(key, ++s.changes);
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
    // What an atomic write left when the process died in it; no other
    // instance writes this file.
    const QFileInfo info(m_path);
    removeStaleTemporaries(info.absolutePath(), info.fileName());
    if (info.isSymLink() && info.exists())
        removeStaleTemporaries(QFileInfo(info.canonicalFilePath()).absolutePath(),
                               QFileInfo(info.canonicalFilePath()).fileName());
    FileRead found = readSettingsFile(m_path);
    if (found.kind == FileRead::Damaged) found.aside = setAside(m_path);
    m_sync->queueSide->digest = found.digest;
    Sync::takeIn(*this, std::move(found), Platform::get<Clock>().now());
}

// The file as read, over the values here: a key changed here and not yet
// written keeps its value; every other key takes the file's.
void UserDefaults::Sync::takeIn(UserDefaults& d, FileRead found, const QDateTime& heard) {
    switch (found.kind) {
        case FileRead::Absent:
            // Nothing to take in: the next write puts every value back.
            return;
        case FileRead::Unreadable:
            d.log("nie można odczytać " + d.m_path);
            d.setProblem(QString("Nie można odczytać pliku ustawień %1.").arg(d.m_path));
            return;
        case FileRead::Damaged: {
            const auto& aside = found.aside;
            if (!aside) {
                d.log("uszkodzonego pliku nie udało się przenieść: " + d.m_path);
                d.setProblem(QString("Plik ustawień %1 jest uszkodzony.").arg(d.m_path));
                return;
            }
            d.log("uszkodzony plik przeniesiony do " + *aside);
            // Said for the rest of the run: the next write, which makes the
            // file again, does not take it back.
            d.m_sync->notice =
                QString("Plik ustawień był uszkodzony i został przeniesiony do %1.").arg(*aside);
            d.setProblem(d.m_sync->notice);
            // The values held here make the file again.
            if (!d.m_stored.isEmpty() && d.m_file) d.m_file->changed();
            return;
        }
        case FileRead::Read:
            break;
    }
    Sync& s = *d.m_sync;
    FileValues& file = found.values;
    for (const QString& note : std::as_const(file.notes)) d.log(note);
    QSet<QString> keys;
    for (const QString& key : d.m_stored.keys()) keys.insert(key);
    for (const QString& key : d.m_kept.keys()) keys.insert(key);
    for (const QString& key : file.stored.keys()) keys.insert(key);
    for (const QString& key : file.kept.keys()) keys.insert(key);
    QStringList changedKeys;
    QStringList takenBack;
    // A program that wrote the file from a read older than our write changed
    // nothing else, at most added keys of its own; one that changed or
    // dropped other values edited the file as a whole, and its edit counts.
    const bool othersOnlyAdded = std::all_of(keys.begin(), keys.end(), [&](const QString& key) {
        if (s.dirty.contains(key) || s.written.contains(key)) return true;
        const std::optional<QVariant> mine = storedOf(d.m_stored, key);
        return !mine || sameValue(mine, storedOf(file.stored, key));
    });
    for (const QString& key : std::as_const(keys)) {
        if (s.dirty.contains(key)) continue;
        if (const auto ours = s.written.constFind(key); ours != s.written.constEnd()) {
            // The file as it was before our write, from a program that read
            // it before and wrote it after: ours stands and goes back in.
            const bool lately = ours->at.msecsTo(heard) <= qint64(kOverwrittenWindow * 1000);
            if (othersOnlyAdded && lately && sameValue(storedOf(file.stored, key), ours->before) &&
                sameValue(storedOf(d.m_stored, key), ours->ours) && !file.kept.contains(key)) {
                s.dirty.insert(key, ++s.changes);
                takenBack.append(key);
                continue;
            }
            // A file that shows our value may still be written over, within
            // the window, by a program that read it before our write.
            if (!lately || !sameValue(storedOf(file.stored, key), ours->ours))
                s.written.erase(ours);
        }
        const auto before = d.m_stored.constFind(key);
        const auto after = file.stored.constFind(key);
        const bool same = (before == d.m_stored.constEnd()) == (after == file.stored.constEnd()) &&
                          (before == d.m_stored.constEnd() ||
                           (before->typeId() == after->typeId() && *before == *after));
        if (after != file.stored.constEnd())
            d.m_stored.insert(key, *after);
        else
            d.m_stored.remove(key);
        if (file.kept.contains(key))
            d.m_kept.insert(key, file.kept.value(key));
        else
            d.m_kept.remove(key);
        if (file.lenient.contains(key))
            s.lenient.insert(key);
        else
            s.lenient.remove(key);
        if (!same) changedKeys.append(key);
    }
    d.m_keptEntries = file.keptEntries;
    if (!takenBack.isEmpty()) {
        takenBack.sort();
        d.log("inny program zapisał plik z odczytu sprzed naszego zapisu; zmiany tu (" +
              takenBack.join(", ") + ") zapisane ponownie");
        if (d.m_file) d.m_file->changed();
    }
    for (const QString& key : std::as_const(changedKeys)) emit d.changed(key);
}

void UserDefaults::Sync::scheduleReload(UserDefaults& d) {
    Sync& s = *d.m_sync;
    if (s.pendingReload) return;
    s.heard = Platform::get<Clock>().now();
    s.pendingReload = Platform::get<Clock>().after(kReloadDelay, &d, [&d] {
        d.m_sync->pendingReload = nullptr;
        reload(d);
    });
}

void UserDefaults::Sync::reload(UserDefaults& d) {
    d.m_queue->run<std::optional<FileRead>>(
        &d,
        [path = d.m_path, side = d.m_sync->queueSide]() -> std::optional<FileRead> {
            FileRead found = readSettled(path, side->digest);
            // Our own write, or a touch that changed nothing.
            if (!found.digest.isEmpty() && found.digest == side->digest) return std::nullopt;
            if (!found.digest.isEmpty()) side->digest = found.digest;
            if (found.kind == FileRead::Damaged) found.aside = setAside(path);
            return found;
        },
        [&d, heard = d.m_sync->heard](std::optional<FileRead> found) {
            if (found) takeIn(d, std::move(*found), heard);
        });
}

// A program that opened the file before a write here replaced it, and wrote
// after, wrote into the replaced file, which no one reads again: once it is
// done, what it changed there is taken in and written to the file.
void UserDefaults::Sync::watchReplaced(UserDefaults& d, std::shared_ptr<ReplacedFile> file) {
    Platform::get<Clock>().after(kReloadDelay, &d, [&d, file] {
        d.m_queue->run<std::optional<FileRead>>(
            &d,
            [file]() -> std::optional<FileRead> {
                FileRead found = readSettled(file->path(), file->digest);
                if (found.kind != FileRead::Read || found.digest == file->digest)
                    return std::nullopt;
                return found;
            },
            [&d, file](std::optional<FileRead> found) {
                if (found) takeFromReplaced(d, *file, std::move(found->values));
            });
    });
}

// Each value the other program changed from the file as our write read it,
// unless our write changed it too or it changed since, here or in the file.
void UserDefaults::Sync::takeFromReplaced(UserDefaults& d, const ReplacedFile& file,
                                          FileValues found) {
    Sync& s = *d.m_sync;
    QSet<QString> keys;
    for (const QString& key : file.values.keys()) keys.insert(key);
    for (const QString& key : found.stored.keys()) keys.insert(key);
    QStringList taken;
    for (const QString& key : std::as_const(keys)) {
        const std::optional<QVariant> before = storedOf(file.values, key);
        const std::optional<QVariant> theirs = storedOf(found.stored, key);
        if (sameValue(before, theirs) || file.ours.contains(key) || s.dirty.contains(key) ||
            d.m_kept.contains(key) || !sameValue(storedOf(d.m_stored, key), before))
            continue;
        if (theirs)
            d.m_stored.insert(key, *theirs);
        else
            d.m_stored.remove(key);
        s.dirty.insert(key, ++s.changes);
        taken.append(key);
    }
    if (taken.isEmpty()) return;
    taken.sort();
    d.log("inny program zapisał plik, który nasz zapis właśnie zastąpił; jego zmiany (" +
          taken.join(", ") + ") przeniesione do pliku");
    if (d.m_file) d.m_file->changed();
    for (const QString& key : std::as_const(taken)) emit d.changed(key);
}

UserDefaults::Snapshot UserDefaults::snapshot() const {
    Sync& s = *m_sync;
    s.taken = s.changes;
    Snapshot out{m_path, {}, {}, s.queueSide};
    out.all.stored = m_stored;
    out.all.kept = m_kept;
    out.all.keptEntries = m_keptEntries;
    for (auto it = s.dirty.begin(); it != s.dirty.end(); ++it) {
        const auto stored = m_stored.constFind(it.key());
        out.changed.insert(it.key(),
                           stored == m_stored.constEnd() ? std::nullopt : std::optional(*stored));
    }
    return out;
}

void UserDefaults::written(const std::optional<QString>& error) {
    Sync& s = *m_sync;
    s.lastWriteFailed = error.has_value();
    if (!s.queueSide->setAsideByWrite.isEmpty()) {
        const QString aside = std::exchange(s.queueSide->setAsideByWrite, QString());
        log("uszkodzony plik przeniesiony do " + aside);
        s.notice = QString("Plik ustawień był uszkodzony i został przeniesiony do %1.").arg(aside);
    }
    if (error) {
        log("zapis nieudany: " + *error);
        setProblem(QString("Nie udało się zapisać ustawień (%1). Zmiany są zachowane do "
                           "ponownej próby.")
                       .arg(*error));
        return;
    }
    // Kept past the window: a reading held up on the queue may still be
    // for a write that came within it. One entry a key at most.
    const QDateTime now = Platform::get<Clock>().now();
    // What this write replaced, as it found the file: not the value held
    // here before the change, which the file may no longer have held.
    const auto& replaced = s.queueSide->replaced;
    for (auto it = s.dirty.begin(); it != s.dirty.end(); ++it)
        if (it.value() <= s.taken)
            s.written.insert(it.key(),
                             {replaced.value(it.key()), storedOf(m_stored, it.key()), now});
    s.dirty.removeIf([&](const auto& entry) { return entry.value() <= s.taken; });
    if (s.restoring && s.dirty.isEmpty()) {
        s.restoring = false;
        m_queue->async([path = s.unsavedPath] { QFile::remove(path); });
    }
    if (!m_problem.isEmpty() && m_problem != s.notice) log("zapis udany");
    setProblem(s.notice);
}

void UserDefaults::flush() {
    if (!m_file) return;
    m_file->flush();
    // A quit while the file cannot be written: the changes wait where they
    // outlive the process.
    if (m_sync->lastWriteFailed && !m_sync->dirty.isEmpty()) Sync::keepUnsaved(*this);
}

void UserDefaults::Sync::keepUnsaved(UserDefaults& d) {
    Sync& s = *d.m_sync;
    if (s.unsavedPath.isEmpty() || s.dirty.isEmpty()) {
        d.log("zmiany ustawień stracone: nie ma ich gdzie przechować");
        return;
    }
    FileValues unsaved;
    unsaved.owner = d.m_path;
    for (auto it = s.dirty.begin(); it != s.dirty.end(); ++it) {
        if (d.m_stored.contains(it.key()))
            unsaved.stored.insert(it.key(), d.m_stored.value(it.key()));
        else
            unsaved.removed.append(it.key());
    }
    unsaved.removed.sort();
    if (const auto error = writeFileAtomically(s.unsavedPath, encodeFile(unsaved, kUnsavedFormat)))
        d.log("zmian ustawień nie udało się przechować: " + *error);
    else
        d.log("niezapisane zmiany ustawień przechowane w " + s.unsavedPath);
}

void UserDefaults::Sync::takeUnsaved(UserDefaults& d) {
    Sync& s = *d.m_sync;
    if (s.unsavedPath.isEmpty() || d.m_path.isEmpty() || !QFileInfo(s.unsavedPath).isFile()) return;
    const auto text = readRegularFile(s.unsavedPath, kMaxFileBytes);
    auto unsaved = text ? parseFile(*text, kUnsavedFormat) : std::nullopt;
    if (!unsaved) {
        const auto aside = setAside(s.unsavedPath);
        d.log("niezapisane zmiany ustawień są nieczytelne" +
              (aside ? "; przeniesione do " + *aside : QString()));
        return;
    }
    // Left by a run with other settings (another configuration folder).
    if (unsaved->owner != d.m_path) return;
    for (auto it = unsaved->stored.begin(); it != unsaved->stored.end(); ++it) {
        changedHere(d, it.key());
        d.m_stored.insert(it.key(), it.value());
    }
    for (const QString& key : std::as_const(unsaved->removed)) {
        changedHere(d, key);
        d.m_stored.remove(key);
    }
    if (s.dirty.isEmpty()) {
        QFile::remove(s.unsavedPath);
        return;
    }
    s.restoring = true;
    d.log("przywrócono niezapisane zmiany ustawień z " + s.unsavedPath);
    s.notice = QString(
        "Zmiany ustawień, których nie udało się zapisać przy ostatnim zamknięciu, zostały "
        "przywrócone.");
    d.setProblem(s.notice);
    d.m_file->changed();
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

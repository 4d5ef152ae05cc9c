#include "platform/UserDefaults.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/FileLogger.h"
#include "platform/FolderWatch.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PlatformLog.h"
#include "platform/SettingsJournal.h"

namespace {

using SettingsFileFormat::storedOf;

bool isNumber(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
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

QString tooBig(const QString& key) {
    return QString(
               "Zmiana „%1” nie została zachowana: plik ustawień miałby więcej niż %2 MB, "
               "których Brimlet nie odczyta. Pozostałe ustawienia są zapisane.")
        .arg(key)
        .arg(UserDefaults::kMaxFileBytes / (1024 * 1024));
}

}  // namespace

struct UserDefaults::Sync {
    FolderWatch watch;
    QPointer<PlatformTimer> pendingReload;
    // When the change that the pending reading is for was heard: a reading
    // held up on the queue still tells a write from a read older than ours
    // by when that write came.
    QDateTime heard;
    OutsideEditMerge merge;
    bool lastWriteFailed = false;
    QSet<QString> guarded;
    std::optional<SettingsJournal> journal;
    // The unsaved changes of the last run were taken in: the file they came
    // from goes once they are written.
    bool restoring = false;
    // Said for the rest of the run once it happened (changes restored, a
    // file kept), unless a problem of the moment stands in front.
    QString notice;
    std::shared_ptr<QueueSide> queueSide = std::make_shared<QueueSide>();

    static void scheduleReload(UserDefaults& d);
    static void reload(UserDefaults& d);
    static void takeIn(UserDefaults& d, SettingsFileRead found, const QDateTime& heard);
    static void watchReplaced(UserDefaults& d, std::shared_ptr<ReplacedSettingsFile> file);
    static void changedHere(UserDefaults& d, const QString& key);
    static void takeUnsaved(UserDefaults& d);
    static void keepUnsaved(UserDefaults& d);
};

// What a write puts in the file: taken on the main thread, laid over the file
// as it then stands on the queue.
struct UserDefaults::Snapshot {
    QString path;
    SettingsFileValues all;
    // The keys changed here: their value, none when removed.
    QHash<QString, std::optional<QVariant>> changed;
    std::shared_ptr<QueueSide> queueSide;

    // The file as last read or written here: a damaged file behind a link,
    // copied aside when it was read, stays in place until a write.
    bool isKnown(const SettingsFileRead& found) const {
        return !found.digest.isEmpty() && found.digest == queueSide->digest;
    }

    QByteArray encoded() const {
        SettingsFileRead found = SettingsFileReader::readSettled(path, queueSide->digest);
        const bool read = found.kind == SettingsFileRead::Read;
        queueSide->readByWrite = found.digest;
        queueSide->readValues = read ? found.values.stored : QVariantMap();
        SettingsFileValues file = all;
        queueSide->replaced.clear();
        for (auto it = changed.begin(); it != changed.end(); ++it)
            queueSide->replaced.insert(
                it.key(), storedOf(read                                     ? found.values.stored
                                   : found.kind == SettingsFileRead::Absent ? QVariantMap()
                                                                            : all.stored,
                                   it.key()));
        if (read) {
            file = std::move(found.values);
            for (auto it = changed.begin(); it != changed.end(); ++it) {
                file.kept.remove(it.key());
                if (*it)
                    file.stored.insert(it.key(), **it);
                else
                    file.stored.remove(it.key());
            }
        } else if (found.kind == SettingsFileRead::Damaged && !isKnown(found)) {
            if (const auto aside = SettingsFileReader::setAside(path))
                queueSide->setAsideByWrite = *aside;
        }
        const QByteArray bytes = SettingsFileFormat::encode(file, SettingsFileFormat::kSettings);
        // What another program wrote, now in this file too, is still to be
        // taken in: the reading after this write does not pass it by. Bytes
        // too many to write are never the file's.
        const bool othersInIt = read && !isKnown(found);
        if (!othersInIt && SettingsFileReader::fits(bytes.size()))
            queueSide->digest = SettingsFileReader::digest(bytes);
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
    if (!unsavedPath.isEmpty()) m_sync->journal.emplace(std::move(unsavedPath), m_path);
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
            return SettingsFileReader::digestOf(path) == side->readByWrite;
        });
        // Its own reader would set such a file aside. The values here fit;
        // another program's added to them may not.
        m_file->setRefusal([](const QByteArray& bytes) -> std::optional<QString> {
            if (SettingsFileReader::fits(bytes.size())) return std::nullopt;
            return QString("plik ustawień miałby %1 bajtów, więcej niż %2")
                .arg(bytes.size())
                .arg(kMaxFileBytes);
        });
        m_file->setReplaced([this, side = m_sync->queueSide](int fd) {
            auto file = std::make_shared<ReplacedSettingsFile>();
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
        const QVariant v = SettingsFileFormat::normalized(it.value());
        if (v.isValid()) m_registered.insert(it.key(), v);
    }
}

QVariant UserDefaults::value(const QString& key) const {
    auto it = m_values.stored.constFind(key);
    if (it != m_values.stored.constEnd()) return *it;
    return m_registered.value(key);
}

bool UserDefaults::hasStoredValue(const QString& key) const {
    return m_values.stored.contains(key);
}

qint64 UserDefaults::fileBytes() const {
    if (m_bytes) return *m_bytes;
    m_entryBytes.clear();
    qint64 total = SettingsFileFormat::kEmptyBytes;
    for (auto it = m_values.kept.begin(); it != m_values.kept.end(); ++it)
        m_entryBytes.insert(it.key(), SettingsFileFormat::entryBytes(it.key(), it.value()));
    for (auto it = m_values.stored.begin(); it != m_values.stored.end(); ++it)
        if (!m_values.kept.contains(it.key()))
            m_entryBytes.insert(it.key(), SettingsFileFormat::entryBytes(it.key(), it.value()));
    for (const qint64 bytes : std::as_const(m_entryBytes)) total += bytes;
    for (const auto& [key, value] : m_values.keptEntries)
        total += SettingsFileFormat::entryBytes(key, value);
    m_bytes = total;
    return total;
}

bool UserDefaults::fits(const QString& key, const QVariant& value) const {
    const QVariant v = SettingsFileFormat::normalized(value);
    if (!v.isValid()) return true;
    const qint64 without = fileBytes() - m_entryBytes.value(key);
    return SettingsFileReader::fits(without + entryBytes(key, v));
}

qint64 UserDefaults::entryBytes(const QString& key, const QVariant& value) {
    // A text longer than the file can hold is not encoded to learn so.
    if (value.typeId() == QMetaType::QString && value.toString().size() > kMaxFileBytes)
        return kMaxFileBytes + 1;
    return SettingsFileFormat::entryBytes(key, value);
}

bool UserDefaults::setValue(const QString& key, const QVariant& value) {
    if (!value.isValid()) {
        remove(key);
        return true;
    }
    const QVariant v = SettingsFileFormat::normalized(value);
    if (!v.isValid()) {
        qCWarning(lcPlatform).noquote()
            << "Brimlet ustawienia: nieobsługiwany typ wartości dla" << key;
        return false;
    }
    auto it = m_values.stored.constFind(key);
    if (it != m_values.stored.constEnd() && it->typeId() == v.typeId() && *it == v &&
        !m_values.lenient.contains(key))
        return true;
    const qint64 bytes = entryBytes(key, v);
    const qint64 without = fileBytes() - m_entryBytes.value(key);
    if (!SettingsFileReader::fits(without + bytes)) {
        log(QString("wartość „%1” odrzucona: plik miałby %2 bajtów").arg(key).arg(without + bytes));
        m_sync->notice = tooBig(key);
        setProblem(m_sync->notice);
        return false;
    }
    Sync::changedHere(*this, key);
    m_values.stored.insert(key, v);
    m_entryBytes.insert(key, bytes);
    m_bytes = without + bytes;
    if (m_file) m_file->changed();
    emit changed(key);
    return true;
}

void UserDefaults::remove(const QString& key) {
    if (!m_values.stored.contains(key) && !m_values.kept.contains(key)) return;
    const qint64 without = fileBytes() - m_entryBytes.value(key);
    Sync::changedHere(*this, key);
    m_values.stored.remove(key);
    m_entryBytes.remove(key);
    m_bytes = without;
    if (m_file) m_file->changed();
    emit changed(key);
}

void UserDefaults::keepBeforeReplacing(const QString& key) {
    if (m_values.stored.contains(key) || m_values.kept.contains(key)) m_sync->guarded.insert(key);
}

bool UserDefaults::isReadLeniently(const QString& key) const {
    return m_values.lenient.contains(key);
}

void UserDefaults::Sync::changedHere(UserDefaults& d, const QString& key) {
    Sync& s = *d.m_sync;
    // The value as the file holds it goes with this change: the file is kept
    // first when the value did not decode, for a reader that could not read
    // it, or when it held more than was read.
    const bool unread = d.m_values.kept.contains(key);
    if ((s.guarded.remove(key) || unread) && d.m_queue) {
        const QString path = d.m_path;
        d.m_queue->run<std::optional<QString>>(
            &d,
            [path]() -> std::optional<QString> {
                const auto text = readRegularFile(path, kMaxFileBytes);
                if (!text) return std::nullopt;
                const QString copy = SettingsFileReader::besidePath(path, "kept");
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
    d.m_values.lenient.remove(key);
    d.m_values.kept.remove(key);
    s.merge.changedHere(key);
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
    const QVariant v = typed(m_values.stored, m_registered, key, [](const QVariant& v) {
        return v.typeId() == QMetaType::Bool || isNumber(v);
    });
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (isNumber(v)) return v.toDouble() != 0.0;
    return fallback;
}

qint64 UserDefaults::intValue(const QString& key, qint64 fallback) const {
    const QVariant v = typed(m_values.stored, m_registered, key, isNumber);
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    if (v.typeId() == QMetaType::Double) return static_cast<qint64>(v.toDouble());
    return fallback;
}

double UserDefaults::doubleValue(const QString& key, double fallback) const {
    const QVariant v = typed(m_values.stored, m_registered, key, isNumber);
    return isNumber(v) ? v.toDouble() : fallback;
}

QString UserDefaults::stringValue(const QString& key, const QString& fallback) const {
    const QVariant v = typed(m_values.stored, m_registered, key,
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
    // Another program may be between two of its writes: a file emptied or
    // half written is read again before it is set aside.
    SettingsFileRead found = SettingsFileReader::readSettled(m_path, {});
    if (found.kind == SettingsFileRead::Damaged) found.aside = SettingsFileReader::setAside(m_path);
    m_sync->queueSide->digest = found.digest;
    Sync::takeIn(*this, std::move(found), Platform::get<Clock>().now());
}

// The file as read, over the values here: a key changed here and not yet
// written keeps its value; every other key takes the file's.
void UserDefaults::Sync::takeIn(UserDefaults& d, SettingsFileRead found, const QDateTime& heard) {
    switch (found.kind) {
        case SettingsFileRead::Absent:
            // Nothing to take in: the next write puts every value back.
            return;
        case SettingsFileRead::Unreadable:
            d.log("nie można odczytać " + d.m_path);
            d.setProblem(QString("Nie można odczytać pliku ustawień %1.").arg(d.m_path));
            return;
        case SettingsFileRead::Damaged: {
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
            if (!d.m_values.stored.isEmpty() && d.m_file) d.m_file->changed();
            return;
        }
        case SettingsFileRead::Read:
            break;
    }
    for (const QString& note : std::as_const(found.values.notes)) d.log(note);
    const auto outcome = d.m_sync->merge.takeIn(d.m_values, found.values, heard);
    d.valuesReplaced();
    if (!outcome.takenBack.isEmpty()) {
        d.log("inny program zapisał plik z odczytu sprzed naszego zapisu; zmiany tu (" +
              outcome.takenBack.join(", ") + ") zapisane ponownie");
        if (d.m_file) d.m_file->changed();
    }
    for (const QString& key : outcome.changed) emit d.changed(key);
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
    d.m_queue->run<std::optional<SettingsFileRead>>(
        &d,
        [path = d.m_path, side = d.m_sync->queueSide]() -> std::optional<SettingsFileRead> {
            SettingsFileRead found = SettingsFileReader::readSettled(path, side->digest);
            // Our own write, or a touch that changed nothing.
            if (!found.digest.isEmpty() && found.digest == side->digest) return std::nullopt;
            if (!found.digest.isEmpty()) side->digest = found.digest;
            if (found.kind == SettingsFileRead::Damaged)
                found.aside = SettingsFileReader::setAside(path);
            return found;
        },
        [&d, heard = d.m_sync->heard](std::optional<SettingsFileRead> found) {
            if (found) takeIn(d, std::move(*found), heard);
        });
}

// A program that opened the file before a write here replaced it, and wrote
// after, wrote into the replaced file, which no one reads again: once it is
// done, what it changed there is taken in and written to the file.
void UserDefaults::Sync::watchReplaced(UserDefaults& d,
                                       std::shared_ptr<ReplacedSettingsFile> file) {
    Platform::get<Clock>().after(kReloadDelay, &d, [&d, file] {
        d.m_queue->run<std::optional<SettingsFileRead>>(
            &d,
            [file]() -> std::optional<SettingsFileRead> {
                SettingsFileRead found =
                    SettingsFileReader::readSettled(file->path(), file->digest);
                if (found.kind != SettingsFileRead::Read || found.digest == file->digest)
                    return std::nullopt;
                return found;
            },
            [&d, file](std::optional<SettingsFileRead> found) {
                if (!found) return;
                const QStringList taken =
                    d.m_sync->merge.takeFromReplaced(d.m_values, *file, found->values);
                if (taken.isEmpty()) return;
                d.valuesReplaced();
                d.log(
                    "inny program zapisał plik, który nasz zapis właśnie zastąpił; jego "
                    "zmiany (" +
                    taken.join(", ") + ") przeniesione do pliku");
                if (d.m_file) d.m_file->changed();
                for (const QString& key : taken) emit d.changed(key);
            });
    });
}

UserDefaults::Snapshot UserDefaults::snapshot() const {
    Sync& s = *m_sync;
    s.merge.writing();
    Snapshot out{m_path, m_values, {}, s.queueSide};
    for (const QString& key : s.merge.unwritten())
        out.changed.insert(key, storedOf(m_values.stored, key));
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
    const bool allWritten =
        s.merge.written(s.queueSide->replaced, m_values.stored, Platform::get<Clock>().now());
    if (s.restoring && allWritten) {
        s.restoring = false;
        m_queue->async([journal = *s.journal] { journal.remove(); });
    }
    if (!m_problem.isEmpty() && m_problem != s.notice) log("zapis udany");
    setProblem(s.notice);
}

void UserDefaults::flush() {
    if (!m_file) return;
    m_file->flush();
    // A quit while the file cannot be written: the changes wait where they
    // outlive the process.
    if (m_sync->lastWriteFailed && m_sync->merge.hasUnwritten()) Sync::keepUnsaved(*this);
}

void UserDefaults::Sync::keepUnsaved(UserDefaults& d) {
    Sync& s = *d.m_sync;
    if (!s.journal || !s.merge.hasUnwritten()) {
        d.log("zmiany ustawień stracone: nie ma ich gdzie przechować");
        return;
    }
    QHash<QString, std::optional<QVariant>> changes;
    for (const QString& key : s.merge.unwritten())
        changes.insert(key, storedOf(d.m_values.stored, key));
    if (const auto error = s.journal->keep(changes))
        d.log("zmian ustawień nie udało się przechować: " + *error);
    else
        d.log("niezapisane zmiany ustawień przechowane w " + s.journal->path());
}

void UserDefaults::Sync::takeUnsaved(UserDefaults& d) {
    Sync& s = *d.m_sync;
    if (!s.journal || d.m_path.isEmpty()) return;
    QString note;
    const auto unsaved = s.journal->take(&note);
    if (!note.isEmpty()) d.log(note);
    if (!unsaved) return;
    for (auto it = unsaved->values.begin(); it != unsaved->values.end(); ++it) {
        changedHere(d, it.key());
        d.m_values.stored.insert(it.key(), it.value());
    }
    for (const QString& key : std::as_const(unsaved->removed)) {
        changedHere(d, key);
        d.m_values.stored.remove(key);
    }
    d.valuesReplaced();
    if (!s.merge.hasUnwritten()) {
        s.journal->remove();
        return;
    }
    s.restoring = true;
    d.log("przywrócono niezapisane zmiany ustawień z " + s.journal->path());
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

#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "platform/OutsideEditMerge.h"
#include "platform/RetriedFileWrite.h"
#include "platform/SerialQueue.h"
#include "platform/SettingsFileFormat.h"
#include "platform/SettingsFileReader.h"

// The application's settings: registered defaults under stored values, with
// the stored type kept (Bool, Int, Double, String, StringList, Data,
// Dictionary, Array), so that a stored "no" is told apart from a stored false.
// Backed by a JSON file read key by key: a value that does not decode counts
// as absent and its stored text is kept in the file for a newer version.
// Changes are written together a moment later, off the main thread and
// atomically, over the file as it then stands: only the keys changed here
// replace what another program wrote. A change of the file on disk is read
// back in. A failed write keeps the changes here, is logged, retried and
// published as `problem`; what is still unwritten at the end goes to
// `unsavedPath`, whence the next start takes it in. A value that would take
// the file past what its reader takes is refused: the file is never written
// bigger. An empty path keeps the values in memory only (tests).
class UserDefaults : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
public:
    // Seconds between a change and its write, and between retries of a write
    // that failed.
    static constexpr double kWriteDelay = 1.0;
    static constexpr double kRetryDelay = 30.0;
    // Seconds between a change of the file on disk and its reading, so that
    // a program writing it in steps is done.
    static constexpr double kReloadDelay = 0.5;
    static constexpr double kOverwrittenWindow = OutsideEditMerge::kOverwrittenWindow;
    // Largest settings file read and written.
    static constexpr qint64 kMaxFileBytes = SettingsFileReader::kMaxFileBytes;

    explicit UserDefaults(QString filePath = {}, QString logPath = {}, QString unsavedPath = {});
    ~UserDefaults() override;
    static std::unique_ptr<UserDefaults> createDefault();
    // The user's settings file, and where changes that could not be written
    // there wait for the next start (the runtime folder, which outlives a
    // quit).
    static QString defaultFilePath();
    static QString defaultUnsavedPath();

    void registerDefaults(const QVariantMap& values);

    // Stored value, else registered value, else an invalid QVariant.
    QVariant value(const QString& key) const;
    bool hasStoredValue(const QString& key) const;
    // False when the value was refused: of a type not stored, or too big for
    // the file with the other values (the key keeps its value, and
    // `problem` says so).
    bool setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Whether the file stays within kMaxFileBytes with `value` under `key`.
    bool fits(const QString& key, const QVariant& value) const;

    // Typed reads: the stored value when it has that type (numbers convert
    // between Int and Double), else the registered one when it has, else the
    // fallback.
    bool boolValue(const QString& key, bool fallback = false) const;
    qint64 intValue(const QString& key, qint64 fallback = 0) const;
    double doubleValue(const QString& key, double fallback = 0.0) const;
    QString stringValue(const QString& key, const QString& fallback = {}) const;
    QStringList stringList(const QString& key) const;
    QByteArray data(const QString& key) const;
    QVariantMap dictionary(const QString& key) const;
    QVariantList array(const QString& key) const;
    std::optional<QString> optionalString(const QString& key) const;

    // A feature switch that counts as on unless a Boolean false is stored or
    // registered.
    bool isOn(const QString& key) const;

    // For a reader that cannot read the value stored under `key`: the file
    // as it is is kept beside it before the first change of that key
    // replaces the value.
    void keepBeforeReplacing(const QString& key);
    // The stored text of `key` held bytes that are not UTF-8, read as
    // U+FFFD; the file keeps them until the key is changed.
    bool isReadLeniently(const QString& key) const;

    QString filePath() const { return m_path; }

    // Writes what is not written yet and waits for it (quit, tests).
    void flush();
    // In Polish, for the settings window: why the settings may not be as the
    // user left them (a write that failed, a damaged file set aside); "" when
    // all is well.
    QString problem() const { return m_problem; }

signals:
    void changed(const QString& key);
    void problemChanged();

private:
    struct Snapshot;
    struct Sync;
    void load();
    void setProblem(const QString& problem);
    void written(const std::optional<QString>& error);
    Snapshot snapshot() const;
    void log(const QString& message) const;
    // The file's size with the values here, and the bytes of each entry;
    // worked out again after the values change other than one by one here.
    qint64 fileBytes() const;
    static qint64 entryBytes(const QString& key, const QVariant& value);
    void valuesReplaced() { m_bytes.reset(); }

    QString m_path;
    QString m_logPath;
    QVariantMap m_registered;
    // The values here: `stored`, and as the file holds them those that did
    // not decode (`kept`) or decoded only leniently.
    SettingsFileValues m_values;
    mutable std::optional<qint64> m_bytes;
    mutable QHash<QString, qint64> m_entryBytes;
    QString m_problem;
    mutable QString m_lastLogged;
    std::unique_ptr<SerialQueue> m_queue;
    std::unique_ptr<RetriedFileWrite> m_file;  // gone before the queue it writes on
    // The watch of the file, what was changed here since it was last written,
    // and the values guarded before their first change.
    std::unique_ptr<Sync> m_sync;
};

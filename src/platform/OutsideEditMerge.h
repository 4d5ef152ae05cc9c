#pragma once

#include <unistd.h>

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "platform/SettingsFileFormat.h"

// The file a write here replaced, held open: a program that opened it before
// the write may still be writing into it.
struct ReplacedSettingsFile {
    int fd = -1;
    QByteArray digest;  // the file as the write read it
    QVariantMap values;
    QSet<QString> ours;  // the keys the write changed
    ~ReplacedSettingsFile() { ::close(fd); }
    QString path() const { return "/proc/self/fd/" + QString::number(fd); }
};

// The settings here and another program's edits of the file, laid together:
// what was changed here and not written yet stands; every other key takes
// the file's value; and a program that wrote the file from a read older than
// a write here (it read, we wrote, it wrote what it read) does not take back
// what that write changed.
class OutsideEditMerge {
public:
    // Seconds after a write here during which the file taking a value
    // written here back to the one before, with nothing else changed but keys
    // added, is another program's write from a read older than ours: the
    // value written here is kept and written again.
    static constexpr double kOverwrittenWindow = 3.0;

    // A key changed here.
    void changedHere(const QString& key) { m_dirty.insert(key, ++m_changes); }
    bool isUnwritten(const QString& key) const { return m_dirty.contains(key); }
    bool hasUnwritten() const { return !m_dirty.isEmpty(); }
    QStringList unwritten() const { return m_dirty.keys(); }
    // A write takes every change made so far.
    void writing() { m_taken = m_changes; }
    // That write succeeded, replacing in the file the values `replaced` (of
    // the keys it changed; none where the file held none), at `now`.
    // `stored` holds the values here. True when nothing is left unwritten.
    bool written(const QHash<QString, std::optional<QVariant>>& replaced, const QVariantMap& stored,
                 const QDateTime& now);

    struct Outcome {
        QStringList changed;    // keys whose value here changed
        QStringList takenBack;  // keys written here that go back in
    };
    // The file as read, heard changing at `heard`, over the values here.
    Outcome takeIn(SettingsFileValues& here, const SettingsFileValues& file,
                   const QDateTime& heard);
    // Each value another program changed in the file a write here replaced
    // (`found` as it now reads), from the file as that write read it, unless
    // that write changed it too or it changed since, here or in the file:
    // the keys taken, now unwritten here.
    QStringList takeFromReplaced(SettingsFileValues& here, const ReplacedSettingsFile& file,
                                 const SettingsFileValues& found);

private:
    // Keys changed here and not written yet, with the change's number.
    QHash<QString, quint64> m_dirty;
    quint64 m_changes = 0;
    quint64 m_taken = 0;  // the last change in the write under way
    // For each key written here: the value the file held until that write
    // replaced it (none when it held none), the one written and when.
    struct Written {
        std::optional<QVariant> before;
        std::optional<QVariant> ours;
        QDateTime at;
    };
    QHash<QString, Written> m_written;
};

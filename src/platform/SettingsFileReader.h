#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/SettingsFileFormat.h"

// The settings file as found on disk.
struct SettingsFileRead {
    enum Kind { Absent, Unreadable, Damaged, Read } kind = Absent;
    SettingsFileValues values;
    QByteArray digest;
    // Where a damaged file was put; none when it could not be moved.
    std::optional<QString> aside;
};

// How the settings file is read: within a size far above what settings hold,
// never a FIFO or a device, and, when it reads as damaged, again a few times
// first, since another program may be between two of its writes. What reads
// as damaged is set aside for the user, never overwritten.
class SettingsFileReader {
public:
    // Largest settings file read; a bigger one is set aside as damaged, so
    // none is ever written.
    static constexpr qint64 kMaxFileBytes = 8LL * 1024 * 1024;
    // A file that reads as damaged is read again every kSettleDelay seconds,
    // up to kSettleReads times, before it is set aside: a program that writes
    // it in place may be between two of its writes, held up by a busy
    // machine. Damage that stays the same in a file nobody wrote for
    // kSettleQuiet seconds is real.
    static constexpr double kSettleDelay = 0.1;
    static constexpr double kSettleQuiet = 1.0;
    static constexpr int kSettleReads = 40;

    static bool fits(qint64 bytes) { return bytes <= kMaxFileBytes; }
    static QByteArray digest(const QByteArray& bytes);

    static SettingsFileRead read(const QString& path, const char* format);
    // The file once it reads whole, or once it has stayed the same and
    // unwritten for a while though it reads as damaged; a file whose digest
    // is `known` is taken as it is. It waits: never on the main thread.
    static SettingsFileRead readSettled(const QString& path, const QByteArray& known);
    // The digest `read` gives the file as it now is; empty when it gives none.
    static QByteArray digestOf(const QString& path);

    // A free name beside `path` ending in `tag` and the time.
    static QString besidePath(const QString& path, const QString& tag);
    // Puts the damaged file aside for the user; the name it now has, none
    // when it could not be moved. A copy of the same bytes set aside before
    // is the one kept, so that damage read again costs no more room.
    static std::optional<QString> setAside(const QString& path);
};

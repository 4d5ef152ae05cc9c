#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// What a settings file holds, value by value.
struct SettingsFileValues {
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

// The settings file's text: {"format": <format>, "values": {key: {"t": type,
// "v": value}, ...}}, each value read on its own, so that one that does not
// decode (bad UTF-8, nesting too deep, an unknown type) spoils only itself
// and is kept as stored for a newer version.
namespace SettingsFileFormat {

inline constexpr char kSettings[] = "brimlet-defaults-1";
inline constexpr char kUnsaved[] = "brimlet-unsaved-1";

// A value of one of the eight stored types (Bool, Int, Double, String,
// StringList, Data, Dictionary, Array), numbers widened; invalid otherwise.
QVariant normalized(const QVariant& value);
// The file's values; none when its frame does not hold.
std::optional<SettingsFileValues> parse(const QByteArray& text, const char* format);
QByteArray encode(const SettingsFileValues& file, const char* format);
// Bytes one entry adds to `encode`'s text of the settings format: a value,
// or one kept as it was stored. An empty file takes kEmptyBytes.
qint64 entryBytes(const QString& key, const QVariant& value);
qint64 entryBytes(const QString& key, const QByteArray& storedValue);
qint64 entryBytes(const QByteArray& storedKey, const QByteArray& storedValue);
inline constexpr qint64 kEmptyBytes = 64;

// The value stored under `key`; none when there is none.
inline std::optional<QVariant> storedOf(const QVariantMap& stored, const QString& key) {
    const auto it = stored.constFind(key);
    return it == stored.constEnd() ? std::nullopt : std::optional(*it);
}

}  // namespace SettingsFileFormat

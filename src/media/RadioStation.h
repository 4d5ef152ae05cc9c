#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <optional>

// One station of the internet radio, as the station directory describes it.
// Two stations are the same station when their ids match; == compares all
// nine fields.
struct RadioStation {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString favicon MEMBER favicon CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
public:
    QString id;
    QString name;
    QString url;
    QString favicon;
    QString country;
    QString countryCode;
    QString tags;
    QString codec;
    qint64 bitrate = 0;

    bool operator==(const RadioStation&) const = default;

    // "PL · jazz · 128 kb/s", leaving out the parts the station lacks.
    QString subtitle() const;

    // The stored form: an object of exactly the nine keys, "bitrate" an
    // integer and the rest strings.
    QJsonObject toJson() const;
    // Every key is required with its type; other members are ignored.
    static std::optional<RadioStation> fromJson(const QJsonValue& value);
    static QByteArray encodeList(const QList<RadioStation>& stations);
    // An array's stations; entries that do not decode are left out.
    static std::optional<QList<RadioStation>> decodeList(const QByteArray& data);
    static QByteArray encode(const RadioStation& station);
    static std::optional<RadioStation> decode(const QByteArray& data);

    // One entry of a directory answer, or none when it lacks an id, a name or
    // a stream address, or repeats a name already in `seenNames` (case and
    // surrounding space aside), which it then adds.
    static std::optional<RadioStation> fromDirectoryEntry(const QJsonObject& entry,
                                                          QSet<QString>& seenNames);
    // A directory answer in its order; none unless it is an array of objects.
    static std::optional<QList<RadioStation>> parseStations(const QByteArray& body);
};

size_t qHash(const RadioStation& station, size_t seed = 0);

Q_DECLARE_METATYPE(RadioStation)

#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// A saved destination folder of the send-to feature.
struct SendDestination {
    QUuid id;
    QString name;
    QString path;
    // Folder bookmarks do not exist here: always empty when made on this
    // system, kept as read so that the stored list round-trips.
    QByteArray bookmark;
    bool move = false;
    bool network = false;

    bool operator==(const SendDestination&) const = default;

    // The folder files go to: the directory at `path` when there is one.
    // Touches the file system: off the main thread.
    std::optional<QString> resolveFolder() const;

    QJsonObject toJson() const;
    // None unless every one of the six keys is there with its type.
    static std::optional<SendDestination> fromJson(const QJsonObject& object);

    // The stored form: a JSON array; none when any element does not decode.
    static QByteArray encode(const QList<SendDestination>& destinations);
    static std::optional<QList<SendDestination>> decode(const QByteArray& data);
};

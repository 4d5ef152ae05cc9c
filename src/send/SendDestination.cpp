/*
 * Converts destinations to and from their stored JSON and finds the folder behind one. Decoding is
 * strict at both levels: fromJson() rejects an object with a wrong field, and decode() then
 * rejects the whole list.
 */
#include "send/SendDestination.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

std::optional<QString> SendDestination::resolveFolder() const {
    if (!path.isEmpty() && QFileInfo(path).isDir()) return path;
    return std::nullopt;
}

QJsonObject SendDestination::toJson() const {
    return {{"id", id.toString(QUuid::WithoutBraces).toUpper()},
            {"name", name},
            {"path", path},
            {"bookmark", QString::fromLatin1(bookmark.toBase64())},
            {"move", move},
            {"network", network}};
}

std::optional<SendDestination> SendDestination::fromJson(const QJsonObject& object) {
    // Checked first, because toString() on a missing key would quietly give an empty string.
    for (const char* key : {"id", "name", "path", "bookmark"})
        if (!object.value(key).isString()) return std::nullopt;
    for (const char* key : {"move", "network"})
        if (!object.value(key).isBool()) return std::nullopt;
    const QUuid id = QUuid::fromString(object.value("id").toString());
    if (id.isNull()) return std::nullopt;
    // Without the abort option, invalid characters would be skipped and the bytes read would
    // differ from those stored.
    const auto bookmark = QByteArray::fromBase64Encoding(
        object.value("bookmark").toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bookmark) return std::nullopt;
    // Filled by position: the values must follow the order of the struct's fields.
    return SendDestination{
        id,        object.value("name").toString(), object.value("path").toString(),
        *bookmark, object.value("move").toBool(),   object.value("network").toBool()};
}

QByteArray SendDestination::encode(const QList<SendDestination>& destinations) {
    QJsonArray array;
    for (const SendDestination& destination : destinations) array.append(destination.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<SendDestination>> SendDestination::decode(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    QList<SendDestination> destinations;
    for (const QJsonValue& value : document.array()) {
        // An element that is no object becomes an empty one and fails on its first key. An empty
        // array is a valid, empty list.
        const auto destination = fromJson(value.toObject());
        if (!destination) return std::nullopt;
        destinations.append(*destination);
    }
    return destinations;
}

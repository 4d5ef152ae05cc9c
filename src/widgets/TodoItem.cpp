#include "widgets/TodoItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<QUuid> uuidFrom(const QString& text) {
    // QUuid reads braced forms too; only the plain 36-character form is ours.
    if (text.size() != 36) return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QUuid().toString(QUuid::WithoutBraces)) return std::nullopt;
    return id;
}

}  // namespace

QByteArray TodoItem::encode(const QList<TodoItem>& items) {
    QJsonArray array;
    for (const TodoItem& item : items)
        array.append(QJsonObject{{"id", item.id.toString(QUuid::WithoutBraces).toUpper()},
                                 {"title", item.title},
                                 {"done", item.done}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<TodoItem>> TodoItem::decode(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    QList<TodoItem> items;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        const QJsonValue id = object.value("id"), title = object.value("title"),
                         done = object.value("done");
        if (!value.isObject() || !id.isString() || !title.isString() || !done.isBool())
            return std::nullopt;
        const auto uuid = uuidFrom(id.toString());
        if (!uuid) return std::nullopt;
        items.append(TodoItem{*uuid, title.toString(), done.toBool()});
    }
    return items;
}

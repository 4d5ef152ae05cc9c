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

// A JSON string: quotes, backslashes and control characters escaped, the
// rest as UTF-8.
void appendString(QByteArray& out, const QString& text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

QByteArray TodoItem::encode(const QList<TodoItem>& items) {
    // Written by hand: the list is saved after every change, and building a
    // QJsonArray of thousands of objects first takes several times as long.
    QByteArray out;
    out.reserve(items.size() * 96);
    out += '[';
    for (const TodoItem& item : items) {
        if (out.size() > 1) out += ',';
        out += "{\"id\":\"";
        out += item.id.toByteArray(QUuid::WithoutBraces).toUpper();
        out += "\",\"title\":";
        appendString(out, item.title);
        out += item.done ? ",\"done\":true}" : ",\"done\":false}";
    }
    out += ']';
    return out;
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

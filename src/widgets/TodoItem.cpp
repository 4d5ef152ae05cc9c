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

// A JSON string: quotes, backslashes, control characters and lone
// surrogates (which UTF-8 cannot carry) escaped, the rest as UTF-8.
void appendString(QByteArray& out, QStringView text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    qsizetype plain = 0;  // where the run to copy as UTF-8 begins
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\' && !QChar::isSurrogate(c)) continue;
        out += text.sliced(plain, i - plain).toUtf8();
        plain = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else {
            out += "\\u";
            for (const int shift : {12, 8, 4, 0}) out += hex[(c >> shift) & 0xf];
        }
    }
    out += text.sliced(plain).toUtf8();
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

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// One to-do of the to-do list, identified by its id.
struct TodoItem {
    QUuid id;
    QString title;
    bool done = false;

    bool operator==(const TodoItem&) const = default;

    // The stored form: a compact JSON array of {"id", "title", "done"}
    // objects, ids upper-case without braces.
    static QByteArray encode(const QList<TodoItem>& items);
    // None unless every object carries the three keys with their types.
    static std::optional<QList<TodoItem>> decode(const QByteArray& data);
};

#include "widgets/TodoWidgetModel.h"

#include <QColor>
#include <QVariantMap>
#include <algorithm>

#include "core/Accent.h"
#include "core/SystemColors.h"
#include "widgets/TodoStore.h"

namespace {

// Rebuilds the to-do from the map data() handed out. All three fields count, because the store's
// toggle() looks for an item equal in every one; an id that does not parse becomes the null id.
TodoItem itemOf(const QVariantMap& row) {
    return TodoItem{QUuid::fromString(row.value("id").toString()), row.value("title").toString(),
                    row.value("done").toBool()};
}

}  // namespace

TodoWidgetModel::TodoWidgetModel(QObject* parent)
    : QAbstractListModel(parent), m_items(TodoStore::shared().items()) {
    connect(&TodoStore::shared(), &TodoStore::itemsChanged, this, &TodoWidgetModel::follow);
    connect(&Accent::shared(), &Accent::changed, this, &TodoWidgetModel::refreshLooks);
}

int TodoWidgetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant TodoWidgetModel::data(const QModelIndex& index, int role) const {
    // The index check keeps the row within m_items for the access below.
    if (role != ItemRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TodoItem& item = m_items[index.row()];
    return QVariantMap{
        {"id", item.id.toString(QUuid::WithoutBraces)},
        {"title", item.title},
        {"done", item.done},
        {"checkSymbol", item.done ? "checkmark.circle.fill" : "circle"},
        {"checkColor", item.done ? accent() : SystemColors::withAlpha(Qt::white, 0.5)},
        {"titleColor", SystemColors::withAlpha(Qt::white, item.done ? 0.35 : 0.9)},
    };
}

QHash<int, QByteArray> TodoWidgetModel::roleNames() const {
    return {{ItemRole, "item"}};
}

int TodoWidgetModel::openCount() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const TodoItem& item) { return !item.done; }));
}

QColor TodoWidgetModel::accent() const {
    return Accent::shared().color();
}

QString TodoWidgetModel::problem() const {
    return TodoStore::shared().problem();
}

void TodoWidgetModel::submit(const QString& draft) {
    TodoStore::shared().add(draft);
}

void TodoWidgetModel::toggle(const QVariantMap& row) {
    TodoStore::shared().toggle(itemOf(row));
}

void TodoWidgetModel::remove(const QVariantMap& row) {
    TodoStore::shared().remove(itemOf(row));
}

void TodoWidgetModel::follow() {
    // The rows alike at both ends stay; those between are changed in place,
    // and what is left over is taken out or put in: one row for an added,
    // ticked or deleted to-do.
    const QList<TodoItem>& next = TodoStore::shared().items();
    const int before = int(m_items.size()), after = int(next.size());
    int head = 0;
    while (head < before && head < after && m_items[head] == next[head]) ++head;
    int tail = 0;
    // The limits keep the tail from counting rows the head already took. From A, A to A the head
    // is 1 and the tail stays 0; without the limits it would be 1 and `replaced` would be -1.
    while (tail < before - head && tail < after - head &&
           m_items[before - 1 - tail] == next[after - 1 - tail])
        ++tail;
    // Putting X before A, B gives head 0, tail 2 and nothing replaced, so one row goes in at 0.
    // Ticking B gives head 1, tail 0 and one row replaced.
    const int replaced = std::min(before, after) - head - tail;
    if (replaced > 0) {
        std::copy(next.begin() + head, next.begin() + head + replaced, m_items.begin() + head);
        emit dataChanged(index(head), index(head + replaced - 1), {ItemRole});
    }
    const int from = head + replaced;
    if (before > after) {
        // The last row is inclusive: going from 5 rows to 3 with `from` at 1 removes rows 1 and 2.
        beginRemoveRows({}, from, from + before - after - 1);
        m_items.remove(from, before - after);
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, from, from + after - before - 1);
        // Blank items make the room and are overwritten before endInsertRows(), after which views
        // may read the new rows.
        m_items.insert(from, after - before, TodoItem{});
        std::copy(next.begin() + from, next.begin() + from + after - before,
                  m_items.begin() + from);
        endInsertRows();
    }
    // Sent even when no row differs, as the store's problem text can change while the list stays
    // empty.
    emit changed();
}

void TodoWidgetModel::refreshLooks() {
    // The accent is part of the map of each done row, so the rows are announced although no to-do
    // changed. An empty list has no first index to name.
    if (!m_items.isEmpty()) emit dataChanged(index(0), index(int(m_items.size()) - 1), {ItemRole});
    emit changed();
}

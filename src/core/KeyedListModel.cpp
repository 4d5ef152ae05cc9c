/*
 * Compares each new list with the rows held, by key, and picks between one reset and single-row
 * edits. The edits take two passes: rows whose key is gone are removed first, then the new list is
 * walked from the top, inserting, moving or updating until place and value match. Each insertion,
 * move or removal sits between its begin and end call, as attached views require, and countChanged
 * comes last, when the rows are final.
 */
#include "core/KeyedListModel.h"

#include <QSet>
#include <algorithm>

KeyedListModel::KeyedListModel(const QByteArray& keyRole, const QByteArray& valueRole,
                               QObject* parent)
    : QAbstractListModel(parent), m_keyRole(keyRole), m_valueRole(valueRole) {}

void KeyedListModel::setRows(const QList<Row>& rows) {
    const int before = count();
    QSet<QString> oldKeys;
    for (const Row& row : std::as_const(m_rows)) oldKeys.insert(row.key);
    const bool shared = std::any_of(rows.cbegin(), rows.cend(),
                                    [&](const Row& row) { return oldKeys.contains(row.key); });
    // One common key is enough for row-by-row edits. If either list is empty there can be none, so
    // filling or clearing the model is a reset, and two empty lists signal nothing.
    if (shared) {
        removeMissing(rows);
        placeInOrder(rows);
    } else if (!m_rows.isEmpty() || !rows.isEmpty()) {
        replaceAll(rows);
    }
    if (count() != before) emit countChanged();
}

QStringList KeyedListModel::keys() const {
    QStringList keys;
    for (const Row& row : m_rows) keys << row.key;
    return keys;
}

void KeyedListModel::replaceAll(const QList<Row>& rows) {
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void KeyedListModel::removeMissing(const QList<Row>& rows) {
    QSet<QString> kept;
    for (const Row& row : rows) kept.insert(row.key);
    // From the end, so that a removal does not shift the rows still to be checked.
    for (int at = count() - 1; at >= 0; --at) {
        if (kept.contains(m_rows[at].key)) continue;
        beginRemoveRows({}, at, at);
        m_rows.removeAt(at);
        endRemoveRows();
    }
}

// Rows before `at` already match. Held A B C against new C A: B is gone by now, C moves from 1 to
// 0, and A is then found in place at 1.
void KeyedListModel::placeInOrder(const QList<Row>& rows) {
    for (int at = 0; at < rows.size(); ++at) {
        const Row& row = rows[at];
        const int found = rowOf(row.key, at);
        if (found < 0) {
            beginInsertRows({}, at, at);
            m_rows.insert(at, row);
            endInsertRows();
            continue;
        }
        if (found != at) {
            beginMoveRows({}, found, found, {}, at);
            m_rows.move(found, at);
            endMoveRows();
        }
        if (m_rows[at].value != row.value) {
            m_rows[at].value = row.value;
            emit dataChanged(index(at), index(at), {ValueRole});
        }
    }
    // Rows left over repeated a key that the new list holds fewer times.
    if (count() > rows.size()) {
        beginRemoveRows({}, static_cast<int>(rows.size()), count() - 1);
        m_rows.resize(rows.size());
        endRemoveRows();
    }
}

int KeyedListModel::rowOf(const QString& key, int from) const {
    for (int at = from; at < count(); ++at)
        if (m_rows[at].key == key) return at;
    return -1;
}

int KeyedListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant KeyedListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
        case KeyRole:
            return row.key;
        case ValueRole:
            return row.value;
    }
    return {};
}

QHash<int, QByteArray> KeyedListModel::roleNames() const {
    return {{KeyRole, m_keyRole}, {ValueRole, m_valueRole}};
}

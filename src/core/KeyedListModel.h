#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QList>
#include <QVariant>

// A list for a view's delegates, one row per key: a new list takes out,
// moves and puts in single rows, so the rows that stay keep their delegates
// (and their animations), and a row taken out can leave with a transition.
// A list with no key in common replaces the rows at once. Each row shows its
// key and its value under the role names the owner gives.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Row {
        QString key;
        QVariant value;
    };
    enum Role { KeyRole = Qt::UserRole + 1, ValueRole };

    KeyedListModel(const QByteArray& keyRole, const QByteArray& valueRole,
                   QObject* parent = nullptr);

    void setRows(const QList<Row>& rows);
    QStringList keys() const;

    int count() const { return static_cast<int>(m_rows.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void replaceAll(const QList<Row>& rows);
    void removeMissing(const QList<Row>& rows);
    void placeInOrder(const QList<Row>& rows);
    int rowOf(const QString& key, int from) const;

    QByteArray m_keyRole;
    QByteArray m_valueRole;
    QList<Row> m_rows;
};

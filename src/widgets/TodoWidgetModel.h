#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QColor>
#include <QList>

#include "widgets/TodoItem.h"

// What the to-do widget shows of the shared to-do store: a row per to-do,
// in the store's order, and the number still open. A change of the store
// inserts, removes or changes only the rows it touched, so a long list keeps
// its place and the delegates in sight. Each row carries a copy of its to-do
// (id, title, done) that it hands back to act on it.
class TodoWidgetModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(int openCount READ openCount NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    // Why the stored list does not show, in Polish; "" while all is well.
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
public:
    // The item role, a map of id, title, done, checkSymbol, checkColor, titleColor.
    enum Role { ItemRole = Qt::UserRole + 1 };

    explicit TodoWidgetModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool empty() const { return m_items.isEmpty(); }
    int openCount() const;
    QColor accent() const;
    QString problem() const;

    // Adds the typed text; the store ignores a blank one.
    Q_INVOKABLE void submit(const QString& draft);
    Q_INVOKABLE void toggle(const QVariantMap& row);
    Q_INVOKABLE void remove(const QVariantMap& row);

signals:
    void changed();

private:
    void follow();
    void refreshLooks();

    QList<TodoItem> m_items;
};

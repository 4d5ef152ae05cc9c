#pragma once

#include <QList>
#include <QObject>

#include "widgets/TodoItem.h"

// The to-do list, newest first, kept under "todo.items" after every change
// and read again when another program changes it there.
class TodoStore : public QObject {
    Q_OBJECT
public:
    // Reads the stored list; the application uses the shared store, made on
    // first use.
    explicit TodoStore(QObject* parent = nullptr);
    static TodoStore& shared();

    const QList<TodoItem>& items() const { return m_items; }
    // In Polish, for the list's view: the stored list could not be read; ""
    // while all is well.
    QString problem() const { return m_problem; }

    // Puts a new open to-do with the trimmed text first; nothing for a
    // blank text.
    void add(const QString& text);
    // Flips `done` of the to-do equal to `item` in every field: a copy taken
    // before an earlier change does nothing.
    void toggle(const TodoItem& item);
    // Removes the to-dos with the item's id.
    void remove(const TodoItem& item);

signals:
    void itemsChanged();

private:
    friend class ServiceRegistry;
    void read();
    void save();

    QList<TodoItem> m_items;
    QString m_problem;
};

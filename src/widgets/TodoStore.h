#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

#include "widgets/TodoItem.h"

class SerialQueue;

// The to-do list, newest first, kept under "todo.items" after every change
// and read again when another program changes it there. A stored list is
// decoded off the main thread, as it may hold thousands of to-dos; changes
// made meanwhile show at once and are applied again to the list that was
// read, which is saved only then, so nothing stored is lost.
class TodoStore : public QObject {
    Q_OBJECT
public:
    // Starts reading the stored list; the application uses the shared store,
    // made on first use.
    explicit TodoStore(QObject* parent = nullptr);
    ~TodoStore() override;
    static TodoStore& shared();

    const QList<TodoItem>& items() const { return m_items; }
    // The stored list is still being decoded.
    bool reading() const { return m_reading != 0; }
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
    using Change = std::function<void(QList<TodoItem>&)>;

    void read();
    void take(quint64 reading, std::optional<QList<TodoItem>> stored);
    void apply(Change change);
    void save();

    std::unique_ptr<SerialQueue> m_decoding;
    QList<TodoItem> m_items;
    // The stored bytes the list stands for: a change to them is another
    // program's.
    QByteArray m_stored;
    // The number of the read under way, 0 when none is; a newer read
    // makes the older one's result stale.
    quint64 m_reading = 0;
    quint64 m_reads = 0;
    // Changes made while reading, applied again to the list read.
    QList<Change> m_pending;
    QString m_problem;
};

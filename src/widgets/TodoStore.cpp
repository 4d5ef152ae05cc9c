#include "widgets/TodoStore.h"

#include <utility>

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/SerialQueue.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"

TodoStore::TodoStore(QObject* parent)
    : QObject(parent), m_decoding(std::make_unique<SerialQueue>("brimlet.todos")) {
    read();
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // Not for its own save.
                if (!Settings::todoItems.is(key) || Settings::todoItems.value() == m_stored) return;
                read();
            });
}

TodoStore::~TodoStore() {
    m_decoding->drain();
    // Changes made in the moment the list was read, before a quit, are saved.
    if (!m_pending.isEmpty()) take(m_reading, TodoItem::decode(m_stored));
}

TodoStore& TodoStore::shared() {
    return ServiceRegistry::get<TodoStore>();
}

void TodoStore::read() {
    const quint64 reading = ++m_reads;
    m_reading = reading;
    m_stored = Settings::todoItems.value();
    if (!Platform::get<UserDefaults>().hasStoredValue(Settings::todoItems.key())) {
        take(reading, QList<TodoItem>{});
        return;
    }
    m_decoding->run<std::optional<QList<TodoItem>>>(
        this, [data = m_stored] { return TodoItem::decode(data); },
        [this, reading](std::optional<QList<TodoItem>> stored) {
            take(reading, std::move(stored));
        });
}

void TodoStore::take(quint64 reading, std::optional<QList<TodoItem>> stored) {
    if (reading != m_reading) return;  // a later read is under way
    m_reading = 0;
    m_problem.clear();
    if (stored) {
        m_items = std::move(*stored);
    } else {
        m_items.clear();
        // A stored list that does not decode shows as empty; the next to-do
        // replaces it, so the file with it is kept first, and the list says so.
        Platform::get<UserDefaults>().keepBeforeReplacing(Settings::todoItems.key());
        m_problem = QString(
            "Zapisanej listy zadań nie da się odczytać. Przed pierwszą zmianą plik ustawień "
            "zostanie zachowany obok settings.json.");
    }
    const QList<Change> pending = std::exchange(m_pending, {});
    for (const Change& change : pending) change(m_items);
    if (pending.isEmpty())
        emit itemsChanged();
    else
        save();
}

void TodoStore::add(const QString& text) {
    const QString title = text.trimmed();
    if (title.isEmpty()) return;
    apply([item = TodoItem{QUuid::createUuid(), title, false}](QList<TodoItem>& items) {
        items.prepend(item);
    });
}

void TodoStore::toggle(const TodoItem& item) {
    if (!m_items.contains(item)) return;
    apply([item](QList<TodoItem>& items) {
        if (const qsizetype index = items.indexOf(item); index >= 0)
            items[index].done = !items[index].done;
    });
}

void TodoStore::remove(const TodoItem& item) {
    apply([id = item.id](QList<TodoItem>& items) {
        items.removeIf([&](const TodoItem& other) { return other.id == id; });
    });
}

void TodoStore::apply(Change change) {
    change(m_items);
    if (!reading()) {
        save();
        return;
    }
    // Saved once the stored list is read, which it would otherwise replace.
    m_pending.append(std::move(change));
    emit itemsChanged();
}

void TodoStore::save() {
    m_stored = TodoItem::encode(m_items);
    Settings::todoItems.set(m_stored);
    emit itemsChanged();
}

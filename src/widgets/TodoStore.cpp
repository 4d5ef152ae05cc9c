#include "widgets/TodoStore.h"

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"

TodoStore::TodoStore(QObject* parent) : QObject(parent) {
    read();
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // Not for its own save.
                if (!Settings::todoItems.is(key) ||
                    Settings::todoItems.value() == TodoItem::encode(m_items))
                    return;
                read();
                emit itemsChanged();
            });
}

void TodoStore::read() {
    UserDefaults& defaults = Platform::get<UserDefaults>();
    if (const auto stored = TodoItem::decode(Settings::todoItems.value())) {
        m_items = *stored;
        m_problem.clear();
        return;
    }
    m_items.clear();
    if (!defaults.hasStoredValue(Settings::todoItems.key())) return;
    // A stored list that does not decode shows as empty; the next to-do
    // replaces it, so the file with it is kept first, and the list says so.
    defaults.keepBeforeReplacing(Settings::todoItems.key());
    m_problem = QString(
        "Zapisanej listy zadań nie da się odczytać. Przed pierwszą zmianą plik ustawień "
        "zostanie zachowany obok settings.json.");
}

TodoStore& TodoStore::shared() {
    return ServiceRegistry::get<TodoStore>();
}

void TodoStore::add(const QString& text) {
    const QString title = text.trimmed();
    if (title.isEmpty()) return;
    m_items.prepend(TodoItem{QUuid::createUuid(), title, false});
    save();
}

void TodoStore::toggle(const TodoItem& item) {
    const qsizetype index = m_items.indexOf(item);
    if (index < 0) return;
    m_items[index].done = !m_items[index].done;
    save();
}

void TodoStore::remove(const TodoItem& item) {
    m_items.removeIf([&](const TodoItem& other) { return other.id == item.id; });
    save();
}

void TodoStore::save() {
    Settings::todoItems.set(TodoItem::encode(m_items));
    emit itemsChanged();
}

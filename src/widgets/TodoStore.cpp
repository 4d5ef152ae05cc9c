#include "widgets/TodoStore.h"

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {}  // namespace

TodoStore::TodoStore(QObject* parent) : QObject(parent) {
    // A stored list that does not decode counts as absent; the next save replaces it.
    if (const auto stored = TodoItem::decode(Settings::todoItems.value())) m_items = *stored;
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

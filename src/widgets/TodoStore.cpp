#include "widgets/TodoStore.h"

#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"

namespace {

const QString kItemsKey = QStringLiteral("todo.items");

}  // namespace

TodoStore::TodoStore(QObject* parent) : QObject(parent) {
    // A stored list that does not decode counts as absent; the next save replaces it.
    if (const auto stored = TodoItem::decode(Platform::get<UserDefaults>().data(kItemsKey)))
        m_items = *stored;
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
    Platform::get<UserDefaults>().setValue(kItemsKey, TodoItem::encode(m_items));
    emit itemsChanged();
}

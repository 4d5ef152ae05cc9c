#include "widgets/TodoWidgetModel.h"

#include <QColor>
#include <QVariantMap>
#include <algorithm>

#include "core/Accent.h"
#include "core/SystemColors.h"
#include "widgets/TodoStore.h"

namespace {

TodoItem itemOf(const QVariantMap& row) {
    return TodoItem{QUuid::fromString(row.value("id").toString()), row.value("title").toString(),
                    row.value("done").toBool()};
}

}  // namespace

TodoWidgetModel::TodoWidgetModel(QObject* parent) : QObject(parent) {
    connect(&TodoStore::shared(), &TodoStore::itemsChanged, this, &TodoWidgetModel::changed);
    connect(&Accent::shared(), &Accent::changed, this, &TodoWidgetModel::changed);
}

QVariantList TodoWidgetModel::rows() const {
    QVariantList rows;
    for (const TodoItem& item : TodoStore::shared().items()) {
        rows.append(QVariantMap{
            {"id", item.id.toString(QUuid::WithoutBraces)},
            {"title", item.title},
            {"done", item.done},
            {"checkSymbol", item.done ? "checkmark.circle.fill" : "circle"},
            {"checkColor", item.done ? accent() : SystemColors::withAlpha(Qt::white, 0.5)},
            {"titleColor", SystemColors::withAlpha(Qt::white, item.done ? 0.35 : 0.9)},
        });
    }
    return rows;
}

int TodoWidgetModel::openCount() const {
    const auto& items = TodoStore::shared().items();
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const TodoItem& item) { return !item.done; }));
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

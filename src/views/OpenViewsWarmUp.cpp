#include "views/OpenViewsWarmUp.h"

#include "core/ViewEngine.h"

namespace {

QList<QPointer<QQmlComponent>>& compiled() {
    static QList<QPointer<QQmlComponent>> components;
    return components;
}

}  // namespace

void OpenViewsWarmUp::start() {
    compiled().removeAll(nullptr);  // an engine made anew dropped them
    if (!compiled().isEmpty()) return;
    QQmlEngine* engine = ViewEngine::shared();
    // Kept, by the engine: it holds a compiled view only while it is used.
    for (const char* file : {"ExpandedView.qml", "WidgetBoard.qml"})
        compiled() << new QQmlComponent(engine, ViewEngine::viewUrl(file),
                                        QQmlComponent::Asynchronous, engine);
}

QList<QPointer<QQmlComponent>> OpenViewsWarmUp::components() {
    return compiled();
}

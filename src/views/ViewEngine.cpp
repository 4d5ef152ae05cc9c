#include "views/ViewEngine.h"

#include <QQuickWindow>

QQmlEngine* ViewEngine::shared() {
    static QQmlEngine* engine = [] {
        // Panels are shaped by their content: the window itself is clear.
        QQuickWindow::setDefaultAlphaBuffer(true);
        auto* e = new QQmlEngine;
        e->addImportPath("qrc:/");
        return e;
    }();
    return engine;
}

QUrl ViewEngine::viewUrl(const QString& fileName) {
    return QUrl("qrc:/Brimlet/" + fileName);
}

#include "views/ViewEngine.h"

#include <QQuickStyle>
#include <QQuickWindow>

#include "platform/ServiceRegistry.h"

ViewEngine::ViewEngine() {
    // Panels are shaped by their content: the window itself is clear.
    QQuickWindow::setDefaultAlphaBuffer(true);
    // The views draw their own look: the plain control style spares loading
    // the desktop-like one with its palettes and images.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE")) QQuickStyle::setStyle("Basic");
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath("qrc:/");
}

QQmlEngine* ViewEngine::shared() {
    return ServiceRegistry::get<ViewEngine>().m_engine.get();
}

QUrl ViewEngine::viewUrl(const QString& fileName) {
    return QUrl("qrc:/Brimlet/" + fileName);
}

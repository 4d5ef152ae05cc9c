#include "core/ViewEngine.h"

#include <QQuickStyle>
#include <QQuickWindow>

#include "platform/ServiceRegistry.h"

ViewEngine::ViewEngine() {
    // Panels are shaped by their content: the window itself is clear.
    QQuickWindow::setDefaultAlphaBuffer(true);
    // The views draw their own look: the plain control style spares loading
    // the desktop-like one with its palettes and images. The style is the
    // process's: a later engine (a restart of the services) keeps it.
    static const bool styleChosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE")) QQuickStyle::setStyle("Basic");
        // Controls see the pointer on every desktop: Qt leaves their hover off
        // where the desktop's theme does not ask for hover effects, and the
        // views' help would never show there.
        if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_HOVER_ENABLED"))
            qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
        return true;
    }();
    Q_UNUSED(styleChosen);
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath("qrc:/");
}

QQmlEngine* ViewEngine::shared() {
    return ServiceRegistry::get<ViewEngine>().m_engine.get();
}

QUrl ViewEngine::viewUrl(const QString& fileName) {
    return QUrl("qrc:/Brimlet/" + fileName);
}

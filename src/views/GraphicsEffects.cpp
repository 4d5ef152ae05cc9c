#include "views/GraphicsEffects.h"

#include <QQuickWindow>

bool GraphicsEffects::available() {
    // The software renderer is chosen through the graphics API, or by name
    // in the environment, which the graphics API does not report.
    if (QQuickWindow::graphicsApi() == QSGRendererInterface::Software) return false;
    for (const char* chosen : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE"})
        if (qEnvironmentVariable(chosen) == QLatin1String("software")) return false;
    return true;
}

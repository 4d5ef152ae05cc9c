#include "core/GraphicsEffects.h"

#include <QQuickWindow>

bool GraphicsEffects::available() {
    // Chosen through the graphics API, the software renderer shows as the
    // scene graph's back end while the API still reads as the hardware one;
    // asked for by name before any window exists, only the environment
    // tells.
    if (QQuickWindow::graphicsApi() == QSGRendererInterface::Software ||
        QQuickWindow::sceneGraphBackend().startsWith(QLatin1String("software")))
        return false;
    for (const char* chosen : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE"})
        if (qEnvironmentVariable(chosen).startsWith(QLatin1String("software"))) return false;
    return true;
}

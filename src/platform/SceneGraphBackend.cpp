#include "platform/SceneGraphBackend.h"

#include <QDir>
#include <QQuickWindow>

namespace {

// A DRM render or card node, or the NVIDIA driver's control node: some GPU
// can rasterize OpenGL.
bool hasGpuDevice(const QString& devices) {
    const QDir dri(devices + "/dri");
    return !dri.entryList({"renderD*", "card*"}, QDir::System | QDir::Files).isEmpty() ||
           QFileInfo::exists(devices + "/nvidiactl");
}

}  // namespace

bool SceneGraphBackend::picksSoftware(const QProcessEnvironment& environment,
                                      const QString& devices) {
    for (const char* chosen : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"})
        if (!environment.value(chosen).isEmpty()) return false;
    const QString forced = environment.value("LIBGL_ALWAYS_SOFTWARE");
    if (!forced.isEmpty() && forced != "0" && forced.compare("false", Qt::CaseInsensitive) != 0)
        return true;
    return !hasGpuDevice(devices);
}

void SceneGraphBackend::choose() {
    if (picksSoftware(QProcessEnvironment::systemEnvironment(), "/dev"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

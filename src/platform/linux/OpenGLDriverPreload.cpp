#include "platform/OpenGLDriverPreload.h"

#include <dlfcn.h>
#include <link.h>

#include <QDir>
#include <QFileInfo>
#include <climits>
#include <thread>

#include "platform/SceneGraphBackend.h"

std::optional<OpenGLDriverPreload::Libraries> OpenGLDriverPreload::plan(
    const QProcessEnvironment& environment, const QString& devices) {
    if (!SceneGraphBackend::drawsOpenGLInSoftwareOnX11(environment, devices)) return std::nullopt;
    // Qt's X11 integrations reach Mesa through its GLX or its EGL library.
    const QString integration = environment.value("QT_XCB_GL_INTEGRATION");
    QString vendor;
    if (integration.isEmpty() || integration == "xcb_glx")
        vendor = "libGLX_mesa.so.0";
    else if (integration == "xcb_egl")
        vendor = "libEGL_mesa.so.0";
    else
        return std::nullopt;
    // Mesa's own search path for its drivers comes first.
    const QStringList folders =
        environment.value("LIBGL_DRIVERS_PATH").split(':', Qt::SkipEmptyParts);
    return Libraries{vendor, folders, "swrast_dri.so"};
}

bool OpenGLDriverPreload::load(const Libraries& libraries) {
    // Flags as the GL dispatcher (libglvnd) and Mesa's driver loader use
    // them, so that their own loading later finds the same objects.
    void* vendor = dlopen(libraries.vendor.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!vendor) return false;
    QStringList folders = libraries.driverFolders;
    char origin[PATH_MAX] = {};
    if (dlinfo(vendor, RTLD_DI_ORIGIN, origin) == 0) folders.append(QString(origin) + "/dri");
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(libraries.driver);
        if (!QFileInfo::exists(path)) continue;
        return dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_GLOBAL) != nullptr;
    }
    return false;
}

void OpenGLDriverPreload::start() {
    auto libraries = plan(QProcessEnvironment::systemEnvironment(), "/dev");
    if (!libraries) return;
    // Never joined: the libraries stay loaded for the context that uses
    // them, and the process does not wait for the thread to end.
    std::thread([libraries = std::move(*libraries)] { load(libraries); }).detach();
}

/*
 * Decides from the environment and the device nodes how the scene graph will draw, then applies
 * the decision. The questions build on one another: whether OpenGL would be rasterized in software
 * feeds the choice of renderer, which in turn feeds the X11 integration and the rasterizer's
 * thread count. They only read their arguments; choose() alone changes the process.
 */
#include "platform/SceneGraphBackend.h"

#include <QDir>
#include <QQuickWindow>
#include <QThread>
#include <algorithm>

namespace {

// The variables by which a user chooses the renderer and its graphics API.
constexpr const char* kRenderer[] = {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE"};
constexpr const char* kGraphicsApi = "QSG_RHI_BACKEND";
// The variable by which a user chooses how Qt reaches OpenGL on X11.
constexpr const char* kOpenGLIntegration = "QT_XCB_GL_INTEGRATION";
// The variable by which Mesa's software rasterizer takes its thread count.
constexpr const char* kRasterizerThreads = "LP_NUM_THREADS";
constexpr int kNotchRasterizerThreads = 2;

// A DRM render or card node, or the NVIDIA driver's control node: some GPU
// can rasterize OpenGL.
bool hasGpuDevice(const QString& devices) {
    const QDir dri(devices + "/dri");
    // Device nodes are not regular files, so QDir::System is needed to list them. A missing dri
    // folder gives an empty list.
    return !dri.entryList({"renderD*", "card*"}, QDir::System | QDir::Files).isEmpty() ||
           QFileInfo::exists(devices + "/nvidiactl");
}

}  // namespace

bool SceneGraphBackend::rasterizesOpenGLInSoftware(const QProcessEnvironment& environment,
                                                   const QString& devices) {
    const QString forced = environment.value("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty, "0" and "false" in any case leave the answer to the device nodes; another
    // value, such as "1", forces software even with a GPU.
    if (!forced.isEmpty() && forced != "0" && forced.compare("false", Qt::CaseInsensitive) != 0)
        return true;
    return !hasGpuDevice(devices);
}

bool SceneGraphBackend::picksSoftware(const QProcessEnvironment& environment,
                                      const QString& devices) {
    // Any value counts as the user's choice here, even "rhi".
    for (const char* chosen : kRenderer)
        if (!environment.value(chosen).isEmpty()) return false;
    if (!environment.value(kGraphicsApi).isEmpty()) return false;
    return rasterizesOpenGLInSoftware(environment, devices);
}

bool SceneGraphBackend::drawsWithOpenGL(const QProcessEnvironment& environment,
                                        const QString& devices) {
    for (const char* chosen : kRenderer) {
        const QString renderer = environment.value(chosen);
        // "rhi" still leaves the graphics API open, so the checks below decide; "software", for
        // one, rules OpenGL out.
        if (!renderer.isEmpty() && renderer != "rhi") return false;
    }
    const QString api = environment.value(kGraphicsApi);
    if (!api.isEmpty()) return api == "opengl" || api == "gl";
    return !picksSoftware(environment, devices);
}

bool SceneGraphBackend::drawsOpenGLInSoftwareOnX11(const QProcessEnvironment& environment,
                                                   const QString& devices) {
    const QString platform = environment.value("QT_QPA_PLATFORM");
    // An unset platform is taken as X11, and the prefix also accepts "xcb" followed by options.
    if (!platform.isEmpty() && !platform.startsWith("xcb")) return false;
    return drawsWithOpenGL(environment, devices) &&
           rasterizesOpenGLInSoftware(environment, devices);
}

QString SceneGraphBackend::picksOpenGLIntegration(const QProcessEnvironment& environment,
                                                  const QString& devices) {
    // A variable that is set but empty still counts as the user's choice.
    if (environment.contains(kOpenGLIntegration) ||
        !drawsOpenGLInSoftwareOnX11(environment, devices))
        return {};
    return "xcb_egl";
}

QString SceneGraphBackend::picksRasterizerThreads(const QProcessEnvironment& environment,
                                                  const QString& devices, int cores) {
    if (environment.contains(kRasterizerThreads) || !drawsWithOpenGL(environment, devices) ||
        !rasterizesOpenGLInSoftware(environment, devices))
        return {};
    // One core gives "1", eight give "2".
    return QString::number(std::clamp(cores, 1, kNotchRasterizerThreads));
}

void SceneGraphBackend::choose() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // When this holds, drawsWithOpenGL() is false for the same environment, so both picks below
    // come back empty.
    if (picksSoftware(environment, "/dev"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (const QString integration = picksOpenGLIntegration(environment, "/dev");
        !integration.isEmpty())
        qputenv(kOpenGLIntegration, integration.toLatin1());
    if (const QString threads =
            picksRasterizerThreads(environment, "/dev", QThread::idealThreadCount());
        !threads.isEmpty())
        qputenv(kRasterizerThreads, threads.toLatin1());
}

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/OpenGLDriverPreload.h"
#include "platform/SceneGraphBackend.h"
#include "support/FixtureTree.h"

namespace {

QProcessEnvironment environment(const QMap<QString, QString>& values) {
    QProcessEnvironment env;
    for (auto it = values.begin(); it != values.end(); ++it) env.insert(it.key(), it.value());
    return env;
}

// The environment of a user who chose the OpenGL scene graph, with `more`.
QMap<QString, QString> with(const QMap<QString, QString>& more) {
    QMap<QString, QString> env = {{"QT_QUICK_BACKEND", "rhi"}, {"QSG_RHI_BACKEND", "opengl"}};
    env.insert(more);
    return env;
}
const QMap<QString, QString> openGL = with({});

// A device folder holding `nodes` (paths below it).
struct Devices {
    explicit Devices(const QStringList& nodes) {
        QDir().mkpath(folder.filePath("dri"));
        for (const QString& node : nodes) writeFixtureFile(folder.filePath(node), {});
    }
    QString path() const { return folder.path(); }
    QTemporaryDir folder;
};

TEST(SceneGraphBackendTest, SoftwareOnlyWhereOpenGLWouldBeRasterizedOnTheProcessor) {
    struct Case {
        const char* name;
        QStringList devices;
        QMap<QString, QString> env;
        bool software;
    };
    const Case cases[] = {
        {"no GPU node", {}, {}, true},
        {"DRM render node", {"dri/renderD128"}, {}, false},
        {"DRM card node only", {"dri/card0"}, {}, false},
        {"NVIDIA driver", {"nvidiactl"}, {}, false},
        {"GPU, software forced", {"dri/renderD128"}, {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, true},
        {"software switched off", {}, {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, true},
        {"user chose a back end", {}, {{"QT_QUICK_BACKEND", "rhi"}}, false},
        {"user chose a graphics API", {}, {{"QSG_RHI_BACKEND", "opengl"}}, false},
        {"user chose software", {"dri/renderD128"}, {{"QT_QUICK_BACKEND", "software"}}, false},
    };
    for (const Case& c : cases) {
        const Devices dev(c.devices);
        EXPECT_EQ(SceneGraphBackend::picksSoftware(environment(c.env), dev.path()), c.software)
            << c.name;
    }
}

// The driver is loaded ahead only where the scene graph will draw through
// OpenGL on X11 with Mesa's software rasterizer, by the library of the
// integration Qt will use: never for the software renderer, whoever chose it.
TEST(OpenGLDriverPreloadTest, LoadsAheadOnlyTheSoftwareRasterizerOfAnOpenGLSceneGraph) {
    const QString glx = "libGLX_mesa.so.0";
    const QString egl = "libEGL_mesa.so.0";
    struct Case {
        const char* name;
        QStringList devices;
        QMap<QString, QString> env;
        QString vendor;  // empty: nothing is loaded ahead
    };
    const Case cases[] = {
        {"software picked by Brimlet", {}, {}, {}},
        {"software chosen by the user", {}, {{"QT_QUICK_BACKEND", "software"}}, {}},
        {"software chosen the old way", {}, {{"QMLSCENE_DEVICE", "softwarecontext"}}, {}},
        {"OpenGL chosen, no GPU", {}, openGL, glx},
        {"renderer chosen, API left to Qt", {}, {{"QT_QUICK_BACKEND", "rhi"}}, glx},
        {"API chosen, renderer left to Qt", {}, {{"QSG_RHI_BACKEND", "gl"}}, glx},
        {"Vulkan chosen", {}, {{"QSG_RHI_BACKEND", "vulkan"}}, {}},
        {"renderer software, API OpenGL", {}, with({{"QT_QUICK_BACKEND", "software"}}), {}},
        {"GPU: its driver is not known yet", {"dri/renderD128"}, {}, {}},
        {"GPU, software rasterizer forced",
         {"dri/renderD128"},
         with({{"LIBGL_ALWAYS_SOFTWARE", "true"}}),
         glx},
        {"NVIDIA's own OpenGL", {"nvidiactl"}, openGL, {}},
        {"X11 platform named", {}, with({{"QT_QPA_PLATFORM", "xcb"}}), glx},
        {"another platform", {}, with({{"QT_QPA_PLATFORM", "wayland"}}), {}},
        {"GLX on X11", {}, with({{"QT_XCB_GL_INTEGRATION", "xcb_glx"}}), glx},
        {"EGL on X11", {}, with({{"QT_XCB_GL_INTEGRATION", "xcb_egl"}}), egl},
        {"no OpenGL on X11", {}, with({{"QT_XCB_GL_INTEGRATION", "none"}}), {}},
    };
    for (const Case& c : cases) {
        const Devices dev(c.devices);
        const auto libraries = OpenGLDriverPreload::plan(environment(c.env), dev.path());
        EXPECT_EQ(libraries ? libraries->vendor : QString(), c.vendor) << c.name;
    }
}

// EGL where OpenGL is drawn in software on X11 and the user chose no
// integration; Qt's own choice everywhere else.
TEST(SceneGraphBackendTest, PicksEGLForOpenGLRasterizedInSoftwareOnX11) {
    struct Case {
        const char* name;
        QStringList devices;
        QMap<QString, QString> env;
        QString integration;
    };
    const Case cases[] = {
        {"OpenGL chosen, no GPU", {}, openGL, "xcb_egl"},
        {"GPU, software rasterizer forced",
         {"dri/renderD128"},
         with({{"LIBGL_ALWAYS_SOFTWARE", "1"}}),
         "xcb_egl"},
        {"X11 platform named", {}, with({{"QT_QPA_PLATFORM", "xcb"}}), "xcb_egl"},
        {"software picked by Brimlet", {}, {}, {}},
        {"software chosen by the user", {}, {{"QT_QUICK_BACKEND", "software"}}, {}},
        {"GPU", {"dri/renderD128"}, openGL, {}},
        {"integration chosen by the user", {}, with({{"QT_XCB_GL_INTEGRATION", "xcb_glx"}}), {}},
        {"another platform", {}, with({{"QT_QPA_PLATFORM", "wayland"}}), {}},
    };
    for (const Case& c : cases) {
        const Devices dev(c.devices);
        EXPECT_EQ(SceneGraphBackend::picksOpenGLIntegration(environment(c.env), dev.path()),
                  c.integration)
            << c.name;
    }
}

// Two raster threads where OpenGL is rasterized in software, fewer on a
// single core; Mesa's own choice where it draws on a GPU, where the software
// renderer draws, and where the user set a number.
TEST(SceneGraphBackendTest, HoldsTheSoftwareRasterizerToTwoThreads) {
    struct Case {
        const char* name;
        QStringList devices;
        QMap<QString, QString> env;
        int cores;
        QString threads;
    };
    const Case cases[] = {
        {"OpenGL chosen, no GPU", {}, openGL, 16, "2"},
        {"one core", {}, openGL, 1, "1"},
        {"GPU, software rasterizer forced",
         {"dri/renderD128"},
         with({{"LIBGL_ALWAYS_SOFTWARE", "1"}}),
         16,
         "2"},
        {"another platform", {}, with({{"QT_QPA_PLATFORM", "wayland"}}), 16, "2"},
        {"number set by the user", {}, with({{"LP_NUM_THREADS", "8"}}), 16, {}},
        {"number left empty by the user", {}, with({{"LP_NUM_THREADS", ""}}), 16, {}},
        {"software picked by Brimlet", {}, {}, 16, {}},
        {"software chosen by the user", {}, {{"QT_QUICK_BACKEND", "software"}}, 16, {}},
        {"GPU", {"dri/renderD128"}, openGL, 16, {}},
        {"Vulkan chosen", {}, {{"QSG_RHI_BACKEND", "vulkan"}}, 16, {}},
    };
    for (const Case& c : cases) {
        const Devices dev(c.devices);
        EXPECT_EQ(
            SceneGraphBackend::picksRasterizerThreads(environment(c.env), dev.path(), c.cores),
            c.threads)
            << c.name;
    }
}

TEST(OpenGLDriverPreloadTest, DriverFoldersFollowMesasSearchPath) {
    const auto libraries = OpenGLDriverPreload::plan(
        environment({{"QT_QUICK_BACKEND", "rhi"}, {"LIBGL_DRIVERS_PATH", "/opt/a::/opt/b"}}),
        Devices({}).path());
    ASSERT_TRUE(libraries);
    EXPECT_EQ(libraries->driverFolders, QStringList({"/opt/a", "/opt/b"}));
}

// Qt loads the driver itself later and reports what is missing; loading
// ahead only gives up.
TEST(OpenGLDriverPreloadTest, MissingLibrariesLoadNothing) {
    const QTemporaryDir empty;
    EXPECT_FALSE(OpenGLDriverPreload::load({"libBrimletNoSuchVendor.so.0", {}, "swrast_dri.so"}));
    EXPECT_FALSE(OpenGLDriverPreload::load({"libm.so.6", {empty.path()}, "brimlet_none_dri.so"}));
}

// Mesa's software rasterizer, found beside its EGL library as Mesa's own
// loader finds it, is in the process afterwards.
TEST(OpenGLDriverPreloadTest, LoadsMesasSoftwareRasterizer) {
    const OpenGLDriverPreload::Libraries mesa{"libEGL_mesa.so.0", {}, "swrast_dri.so"};
    if (!dlopen("libEGL_mesa.so.0", RTLD_LAZY))
        GTEST_SKIP() << "Mesa's EGL library is not installed";
    EXPECT_TRUE(OpenGLDriverPreload::load(mesa));
    QFile maps("/proc/self/maps");
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(maps.readAll().contains("/swrast_dri.so"));
}

}  // namespace

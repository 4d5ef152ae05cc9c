#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/SceneGraphBackend.h"
#include "support/FixtureTree.h"

namespace {

QProcessEnvironment environment(const QMap<QString, QString>& values) {
    QProcessEnvironment env;
    for (auto it = values.begin(); it != values.end(); ++it) env.insert(it.key(), it.value());
    return env;
}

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
        QTemporaryDir dev;
        QDir().mkpath(dev.filePath("dri"));
        for (const QString& node : c.devices) writeFixtureFile(dev.filePath(node), {});
        EXPECT_EQ(SceneGraphBackend::picksSoftware(environment(c.env), dev.path()), c.software)
            << c.name;
    }
}

}  // namespace

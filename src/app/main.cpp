#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

#include "app/BrimletApp.h"
#include "platform/BrokenPipes.h"
#include "platform/DisplayServer.h"
#include "platform/EmojiFallback.h"
#include "platform/FileLogger.h"
#include "platform/OpenGLDriverPreload.h"
#include "platform/Paths.h"
#include "platform/SceneGraphBackend.h"

Q_IMPORT_QML_PLUGIN(BrimletPlugin)

int main(int argc, char* argv[]) {
    // Before the first line of the log and the first thread.
    BrokenPipes::survive();
    // Qt would abort with advice about reinstalling; say what is missing instead.
    if (const auto problem = DisplayServer::problem()) {
        std::fprintf(stderr, "%s\n", problem->toLocal8Bit().constData());
        FileLogger(Paths::createDefault()->logFile("launch.log")).log(*problem);
        return 1;
    }
    SceneGraphBackend::choose();
    EmojiFallback::installAhead();
    // As early as it can be: while the driver loads, every library that
    // another thread opens and every thread started waits for it (the
    // dynamic loader's lock), so only the work up to the application's
    // platform plugin runs beside it.
    OpenGLDriverPreload::start();
    BrimletApp app(argc, argv);
    // Before the first text: Qt keeps a face's fallbacks once it asked for them.
    EmojiFallback::install();
    return app.run();
}

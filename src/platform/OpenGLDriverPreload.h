#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// Loads the OpenGL driver on a thread of its own while the application
// starts. The first window's OpenGL context would otherwise load it after
// the window is made, and a software rasterizer's driver (Mesa's, with LLVM)
// takes tens of milliseconds to load, more on a loaded machine: the notch
// would be drawn that much later. The loading holds the dynamic loader's
// lock, so a thread started or a library opened meanwhile waits for it:
// started before the application object, it runs beside the work that
// precedes it. Qt then finds the libraries resident. Only the software
// rasterizer's driver is known before a context exists (a GPU's depends on
// the device), so nothing is loaded ahead for a GPU, nor when the scene
// graph draws in software or without X11. A missing library loads nothing
// and Qt goes its usual way.
class OpenGLDriverPreload {
public:
    struct Libraries {
        // Mesa's GLX or EGL library, as Qt's X11 integration reaches
        // OpenGL, by its name in the linker's search path.
        QString vendor;
        // Folders searched for the driver, in order; the vendor library's
        // folder's "dri" is searched after them.
        QStringList driverFolders;
        QString driver;
    };

    // What to load ahead, given the environment and the device folder
    // (normally /dev); none when nothing is.
    static std::optional<Libraries> plan(const QProcessEnvironment& environment,
                                         const QString& devices);
    // Loads `libraries` on the calling thread; a library that cannot be
    // loaded ends the loading quietly. Whether the driver was loaded.
    static bool load(const Libraries& libraries);
    // Starts loading this process's plan on a detached thread.
    static void start();
};

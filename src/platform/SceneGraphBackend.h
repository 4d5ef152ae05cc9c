#pragma once

#include <QProcessEnvironment>
#include <QString>

// Picks the scene graph's back end before the first window exists. Where
// OpenGL could only come from a software rasterizer (no GPU device node, as
// under Xvfb or in a virtual machine without 3D), the scene graph's own
// software renderer draws the notch for a fraction of the CPU and memory
// that rasterizing OpenGL on the processor costs. QT_QUICK_BACKEND and
// QSG_RHI_BACKEND still decide when the user sets them.
class SceneGraphBackend {
public:
    // Whether OpenGL would be rasterized on the processor, given the
    // environment and the device folder (normally /dev).
    static bool rasterizesOpenGLInSoftware(const QProcessEnvironment& environment,
                                           const QString& devices);
    // Whether Brimlet picks the software renderer itself.
    static bool picksSoftware(const QProcessEnvironment& environment, const QString& devices);
    // Whether the scene graph will draw through OpenGL: the user's choice
    // where one is set, otherwise unless Brimlet picks the software renderer.
    static bool drawsWithOpenGL(const QProcessEnvironment& environment, const QString& devices);
    // Whether the scene graph will draw through OpenGL on X11, rasterized
    // in software.
    static bool drawsOpenGLInSoftwareOnX11(const QProcessEnvironment& environment,
                                           const QString& devices);
    // The X11 OpenGL integration Brimlet picks itself, empty for Qt's own
    // choice: EGL where the scene graph draws through OpenGL rasterized in
    // software and the user chose no integration. Before the first window,
    // Qt's GLX integration makes and throws away an OpenGL context to ask
    // whether the driver may render on a thread of its own, and the
    // rasterizer's first context costs as much again; the EGL integration
    // asks nothing, and the rasterizer draws the same through either. Qt
    // falls back to GLX where EGL cannot start.
    static QString picksOpenGLIntegration(const QProcessEnvironment& environment,
                                          const QString& devices);
    // The number of threads Mesa's software rasterizer draws with, empty
    // for its own choice: two where the scene graph draws through OpenGL
    // rasterized in software and the user set no number. Mesa starts one
    // thread per core and wakes every one of them for each frame; for a
    // window of the notch's size, waking and joining them costs more than
    // the drawing they share, most of all for the small frames of the
    // collapsed notch. Two still keep a window of the open panel's size
    // animating at the display's rate.
    static QString picksRasterizerThreads(const QProcessEnvironment& environment,
                                          const QString& devices, int cores);
    // Applies the choices for this process; the integration and the
    // rasterizer's threads through the environment, the only way Qt and
    // Mesa take them.
    static void choose();
};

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
    // Applies the choice for this process.
    static void choose();
};

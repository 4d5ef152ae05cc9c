#pragma once

#include <functional>

class QObject;
class QQuickWindow;

// What a window's scene graph keeps for views that went: the pipelines and
// shaders of their materials, and on OpenGL a glyph cache (a texture of
// distance fields and the face it was drawn from) for every face its texts
// ever drew with. The thread that draws the window lets go of those between
// its frames, and of the glyph caches of faces no text of the window draws
// with; the next frame makes again the pipelines of what it still draws. A
// view shown again makes what it needs anew.
namespace WindowCaches {

// `freed` runs once they are let go of, unless `context` (an object of the
// application's thread) went first.
void releaseUnused(QQuickWindow& window, QObject* context, std::function<void()> freed);

}  // namespace WindowCaches

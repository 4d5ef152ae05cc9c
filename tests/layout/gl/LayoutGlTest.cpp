#include <gtest/gtest.h>

#include "support/LayoutRun.h"

namespace {

using layout::Place;

// The same views and content on the OpenGL scene graph.
TEST(LayoutOnOpenGl, TheOpenNotchFitsItsTabs) {
    layout::expectScenesFit(Place::Open, QSGRendererInterface::OpenGL);
}

TEST(LayoutOnOpenGl, TheClosedNotchFitsItsCards) {
    layout::expectScenesFit(Place::Closed, QSGRendererInterface::OpenGL);
}

TEST(LayoutOnOpenGl, WindowsFitTheirTexts) {
    layout::expectScenesFit(Place::Window, QSGRendererInterface::OpenGL);
}

}  // namespace

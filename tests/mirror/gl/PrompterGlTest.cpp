#include <gtest/gtest.h>

#include "support/ScriptFades.h"

namespace {

// On the OpenGL scene graph too, with the same painted fades.
TEST(PrompterFadesOnOpenGl, TheScriptFadesAtBothEndsOfItsArea) {
    expectScriptFadesAtBothEnds(QSGRendererInterface::OpenGL);
}

}  // namespace

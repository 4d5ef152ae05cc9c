/*
 * Runs the layout expectations for windows, the open notch and the closed notch with OpenGL named
 * as the graphics API. The notch tests repeat for each backdrop that layout::backdrops() gives,
 * while the window test runs once.
 */
#include <gtest/gtest.h>

#include "support/LayoutRun.h"

namespace {

using layout::Backdrop;
using layout::Place;

// The same views and content on the OpenGL scene graph.
TEST(LayoutOnOpenGl, WindowsFitTheirTexts) {
    // The backdrop is written out because the graphics API comes after it in the argument list.
    layout::expectScenesFit(Place::Window, Backdrop::Quiet, QSGRendererInterface::OpenGL);
}

class NotchScenesOnOpenGl : public testing::TestWithParam<Backdrop> {};

TEST_P(NotchScenesOnOpenGl, TheOpenNotchFitsItsTabs) {
    layout::expectScenesFit(Place::Open, GetParam(), QSGRendererInterface::OpenGL);
}

TEST_P(NotchScenesOnOpenGl, TheClosedNotchFitsItsCards) {
    layout::expectScenesFit(Place::Closed, GetParam(), QSGRendererInterface::OpenGL);
}

INSTANTIATE_TEST_SUITE_P(Backdrops, NotchScenesOnOpenGl, testing::ValuesIn(layout::backdrops()),
                         [](const testing::TestParamInfo<Backdrop>& info) {
                             return layout::nameOf(info.param).toStdString();
                         });

}  // namespace

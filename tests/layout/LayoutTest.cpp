#include <gtest/gtest.h>

#include "support/LayoutRun.h"

namespace {

using layout::Backdrop;
using layout::Place;

// Every view, filled with long content and laid out at the size the notch
// gives it, shows its texts whole, apart and inside its panel.
TEST(LayoutTest, EveryViewHasARow) {
    layout::expectEveryViewHasARow();
}

TEST(LayoutTest, WindowsFitTheirTexts) {
    layout::expectScenesFit(Place::Window);
}

// The notch open and closed, alone and while a holiday, the radio, a track
// or transfers go on around its content.
class NotchScenes : public testing::TestWithParam<Backdrop> {};

TEST_P(NotchScenes, TheOpenNotchFitsItsTabs) {
    layout::expectScenesFit(Place::Open, GetParam());
}

TEST_P(NotchScenes, TheClosedNotchFitsItsCards) {
    layout::expectScenesFit(Place::Closed, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Backdrops, NotchScenes, testing::ValuesIn(layout::backdrops()),
                         [](const testing::TestParamInfo<Backdrop>& info) {
                             return layout::nameOf(info.param).toStdString();
                         });

}  // namespace

#include <gtest/gtest.h>

#include "support/LayoutRun.h"

namespace {

using layout::Place;

// Every view, filled with long content and laid out at the size the notch
// gives it, shows its texts whole, apart and inside its panel.
TEST(LayoutTest, EveryViewHasARow) {
    layout::expectEveryViewHasARow();
}

TEST(LayoutTest, TheOpenNotchFitsItsTabs) {
    layout::expectScenesFit(Place::Open);
}

TEST(LayoutTest, TheClosedNotchFitsItsCards) {
    layout::expectScenesFit(Place::Closed);
}

TEST(LayoutTest, WindowsFitTheirTexts) {
    layout::expectScenesFit(Place::Window);
}

}  // namespace

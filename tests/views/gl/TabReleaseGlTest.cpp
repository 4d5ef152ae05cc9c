/*
 * Leaves the whole check to ReleasedTab, which holds the expectations.
 */
#include "support/ReleasedTab.h"

namespace {

TEST(TabReleaseOnOpenGl, ATabLeftAndReleasedShowsTheSameWhenOpenedAgain) {
    ReleasedTab::expectTheSameWhenOpenedAgain();
}

}  // namespace

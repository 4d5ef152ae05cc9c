/*
 * Checks that a released tab looks the same when reopened.
 */
#include "support/ReleasedTab.h"

namespace {

TEST(TabReleaseTest, ATabLeftAndReleasedShowsTheSameWhenOpenedAgain) {
    ReleasedTab::expectTheSameWhenOpenedAgain();
}

}  // namespace

/*
 * Checks that collapsed widths are announced as distributed notifications, rounded, and only when
 * the rounded value changes. Posts are held back until the fake clock runs, so a test must advance
 * it before reading what was posted.
 */
#include <gtest/gtest.h>

#include "core/CollapsedWidthBroadcast.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchInputs.h"
#include "notch/NotchSizes.h"
#include "notch/NotchWindowController.h"

namespace {

constexpr double kTick = 1.0 / 30;

// Returns the widths in the order they were posted and checks each notification's name on the way.
std::vector<double> postedWidths(const FakePlatform& platform) {
    std::vector<double> widths;
    for (const auto& post : platform.distributed.posts) {
        EXPECT_EQ(post.name, "com.quillfen.Brimlet.width");
        widths.push_back(post.userInfo.value("width").toDouble());
    }
    return widths;
}

TEST(CollapsedWidthBroadcastTest, PostsTheRoundedWidthOnlyWhenItChanges) {
    FakePlatform platform;
    CollapsedWidthBroadcast broadcast;
    // These round to 260, 260, 259, 259 and 300, so the second and fourth are repeats and three
    // posts remain.
    for (double width : {259.5, 259.7, 259.49, 259.2, 300.0})
        broadcast.broadcastCollapsedWidth(width);
    EXPECT_TRUE(platform.distributed.posts.empty());  // posted from the main loop
    platform.clock.advance(0);
    EXPECT_EQ(postedWidths(platform), (std::vector<double>{260, 259, 300}));
}

TEST(CollapsedWidthBroadcastTest, TwoScreensOfDifferentWidthsPostOnceEach) {
    FakePlatform platform;
    const ScreenInfo notched = FakeScreens::notchedScreen(1);
    const ScreenInfo plain = FakeScreens::plainScreen(2, {1512, 0});
    platform.screens.setScreens({notched, plain});
    NotchWindowController left(notched), right(plain);
    platform.clock.advance(10 * kTick);

    // The expected widths come from each controller's own state, so this test does not depend on
    // particular sizes.
    const double leftWidth =
        std::round(NotchSizes(left.state()).collapsedSize(NotchInputs::collapsedMode()).width());
    const double rightWidth =
        std::round(NotchSizes(right.state()).collapsedSize(NotchInputs::collapsedMode()).width());
    // Equal widths could not show that each screen is announced separately.
    ASSERT_NE(leftWidth, rightWidth);
    const std::vector<double> widths = postedWidths(platform);
    // Two posts after ten ticks mean that one screen's width does not make the other's count as
    // changed again.
    ASSERT_EQ(widths.size(), 2u);
    // Compared as multisets because either screen may post first.
    EXPECT_EQ(std::multiset<double>(widths.begin(), widths.end()),
              (std::multiset<double>{leftWidth, rightWidth}));
}

}  // namespace

#include <gtest/gtest.h>

#include <QMenu>

#include "fakes/FakePlatform.h"
#include "notch/MenuTracker.h"

namespace {

// The status menu drawn as our own window, where no tray host takes it:
// it both shows and says it opens, and counts once.
TEST(MenuTrackerTest, AFollowedMenuShownAsOurWindowCountsOnce) {
    FakePlatform platform;
    MenuTracker& tracker = MenuTracker::shared();
    QMenu menu;
    menu.addAction("Otwórz panel");
    tracker.follow(&menu);
    menu.popup({0, 0});
    EXPECT_TRUE(tracker.tracking());
    menu.hide();
    EXPECT_FALSE(tracker.tracking());
}

TEST(MenuTrackerTest, AHostThatOnlyRunsAnItemHasClosedTheMenu) {
    FakePlatform platform;
    MenuTracker& tracker = MenuTracker::shared();
    QMenu menu;
    QAction* open = menu.addAction("Otwórz panel");
    tracker.follow(&menu);
    emit menu.aboutToShow();  // what Qt relays of the host's request
    EXPECT_TRUE(tracker.tracking());
    open->trigger();
    EXPECT_FALSE(tracker.tracking());
}

}  // namespace

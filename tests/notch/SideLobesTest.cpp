/*
 * Checks when the parts of the collapsed notch beside the cut-out, the lobes, give way to the
 * mouse so that the menu bar beneath can be reached. A test moves a fake mouse and advances the
 * clock by one tick, on which the controller compares the new position with the one before. The
 * result appears at once in magnetLeft() and magnetRight(), which hold the width cut away, while
 * the mask of the panel follows through a spring. The menu bar spans and open menus of the front
 * application also decide whether a lobe is cut or stays cut.
 */
#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "notch/SideLobes.h"
#include "platform/UserDefaults.h"

namespace {

constexpr double kTick = 1.0 / 30;
const RunningApplication kFront{"Editor", "editor", 404};

// The collapsed notch on a 1512-wide screen with a cut-out 200 wide, the
// mouse on the menu bar, the application `kFront` in front.
class SideLobesTest : public testing::Test {
protected:
    // The screen, the front application and a mouse far from the notch are set before the
    // controller is built, so its first tick already finds them and does not take the start
    // position for an approach.
    SideLobesTest() {
        platform.screens.setScreens({FakeScreens::notchedScreen()});
        platform.workspace.activate(kFront);
        platform.mouse.moveTo({100, 500});
        controller = std::make_unique<NotchWindowController>(FakeScreens::notchedScreen());
    }

    NotchState& state() const { return controller->state(); }
    double midX() const { return controller->screen().frame.center().x(); }
    // Read anew from the current size on each call, so the value changes when the notch opens. The
    // cut-out edge in innerLeft() depends on the notch size alone.
    double outerLeft() const { return midX() - controller->currentSize().width() / 2; }
    double innerLeft() const { return midX() - state().notchSize().width() / 2; }
    double lobeWidth() const { return innerLeft() - outerLeft(); }

    // Position and buttons are both set before the clock moves, so one tick sees them together.
    // Two calls in a row make one movement between two ticks.
    void moveTo(double x, double y = 10, Qt::MouseButtons buttons = Qt::NoButton) {
        platform.mouse.moveTo({x, y});
        platform.mouse.setButtons(buttons);
        platform.clock.advance(kTick);
    }

    FakePlatform platform;
    std::unique_ptr<NotchWindowController> controller;
};

TEST_F(SideLobesTest, ApproachingAlongTheMenuBarCutsTheLobeAndMovingAwayBringsItBack) {
    // The cut-out test points lie up to 5 inside the outer edge, so the lobe must have a real
    // width for them to mean anything.
    ASSERT_GT(lobeWidth(), 4);
    moveTo(outerLeft() - 40);
    moveTo(outerLeft() - 20);
    EXPECT_EQ(state().magnetLeft(), 0);

    // The approach zone ends somewhere between 13 and 20 outside the edge: 20 leaves the lobe
    // alone, while 10 here and 13 in the next test cut it. The whole width is cut in a single
    // tick.
    moveTo(outerLeft() - 10);
    EXPECT_EQ(state().magnetLeft(), lobeWidth());
    EXPECT_EQ(state().magnetRight(), 0);
    // The cut lobe no longer counts as the notch: clicks reach the menu bar.
    EXPECT_FALSE(controller->panel()->mouseArea().contains(QPointF(outerLeft() + 2, 10)));
    EXPECT_TRUE(controller->panel()->mouseArea().contains(QPointF(innerLeft() + 2, 10)));

    moveTo(outerLeft() + 5);  // on the cut lobe: it stays away
    EXPECT_EQ(state().magnetLeft(), lobeWidth());
    EXPECT_FALSE(state().isExpanded());

    moveTo(outerLeft() - 20);
    EXPECT_EQ(state().magnetLeft(), 0);
}

TEST_F(SideLobesTest, AMouseRestingJustInsideTheApproachZoneKeepsTheLobeCut) {
    moveTo(outerLeft() - 13);
    for (int tick = 0; tick < 5; ++tick) {
        // The mouse no longer moves, so no new approach is seen. The lobe must stay cut by
        // position alone, or it would flicker between ticks.
        moveTo(outerLeft() - 13);
        EXPECT_EQ(state().magnetLeft(), lobeWidth()) << "tick " << tick;
    }
}

TEST_F(SideLobesTest, RightLobeMirrorsTheLeftOne) {
    // Both lobes are equally wide, so lobeWidth(), measured on the left, serves for the right one
    // too.
    const double outerRight = midX() + controller->currentSize().width() / 2;
    moveTo(outerRight + 10);
    EXPECT_EQ(state().magnetRight(), lobeWidth());
    EXPECT_EQ(state().magnetLeft(), 0);
}

TEST_F(SideLobesTest, APressWhileApproachingArmsNothing) {
    moveTo(outerLeft() - 10, 10, Qt::LeftButton);
    EXPECT_EQ(state().magnetLeft(), 0);
}

TEST_F(SideLobesTest, CrossingTheOuterEdgeBetweenTwoTicksCutsTheLobe) {
    moveTo(outerLeft() - 60);
    // One tick jumps over the whole approach zone, from 60 outside to 3 inside. Looking at the new
    // position alone would miss this, so the path from the last position counts.
    moveTo(outerLeft() + 3);
    EXPECT_EQ(state().magnetLeft(), lobeWidth());
}

TEST_F(SideLobesTest, AMenuItemUnderTheMouseInsideTheLobeCutsIt) {
    const double x = outerLeft() + lobeWidth() / 2;
    // Showing up inside the lobe without a menu item under the mouse: no cut.
    moveTo(x);
    EXPECT_EQ(state().magnetLeft(), 0);

    // The lobe was just visited with no items, so an empty list is still held for this process and
    // the new span is not seen until that list expires.
    platform.menuBar.spans[kFront.pid] = {{x - 10, x + 10}};
    // Away from the notch while the empty list read before goes stale, so
    // hovering does not open it meanwhile.
    moveTo(100, 500);
    // Just over the three seconds for which a list is kept.
    platform.clock.advance(3.1);
    moveTo(x);
    EXPECT_EQ(state().magnetLeft(), lobeWidth());
}

TEST_F(SideLobesTest, MenuBarSpansAreReadAtMostEveryThreeSecondsPerProcess) {
    auto& lobes = controller->sideLobes();
    // The time is passed in by hand and the clock stands still, so the list ages without a tick of
    // the controller adding reads of its own.
    const QDateTime now = platform.clock.now();
    platform.menuBar.spans[kFront.pid] = {{100, 120}, {130, 160}};
    // The mouse at 140 is inside the item 130 to 160 and inside the lobe's span 125 to 200. Next,
    // 110 hits the item 100 to 120 but lies left of 125, and 125 falls between 120 and 130. One
    // read answers all three.
    EXPECT_TRUE(lobes.menuItemUnderMouse(140, 125, 200, now));
    EXPECT_FALSE(lobes.menuItemUnderMouse(110, 125, 200, now));  // outside the lobe's span
    EXPECT_FALSE(lobes.menuItemUnderMouse(125, 0, 200, now));    // between two items
    EXPECT_EQ(platform.menuBar.spanReads, 1);

    platform.menuBar.spans[kFront.pid] = {};
    // At exactly three seconds the old list still answers, although the items are gone. One
    // millisecond later it is read again and the answer changes.
    EXPECT_TRUE(lobes.menuItemUnderMouse(140, 125, 200, now.addSecs(3)));
    EXPECT_FALSE(lobes.menuItemUnderMouse(140, 125, 200, now.addMSecs(3001)));
    EXPECT_EQ(platform.menuBar.spanReads, 2);

    platform.menuBar.readable = false;
    EXPECT_FALSE(lobes.menuItemUnderMouse(140, 125, 200, now));
}

TEST_F(SideLobesTest, AnOpenMenuBelowTheBandKeepsTheLobeCut) {
    moveTo(outerLeft() - 10);
    ASSERT_EQ(state().magnetLeft(), lobeWidth());
    platform.menuBar.openMenus.insert(kFront.pid);
    // Below the menu bar the lobe would normally come back. An open menu holds it cut while the
    // mouse is near the lobe, 4 outside its edge as well as 4 inside, and far down the screen too.
    moveTo(outerLeft() - 4, 300);
    EXPECT_EQ(state().magnetLeft(), lobeWidth());
    moveTo(outerLeft() + 4, 690);
    EXPECT_EQ(state().magnetLeft(), lobeWidth());

    platform.menuBar.openMenus.clear();  // the menu closed
    moveTo(outerLeft() + 4, 300);
    EXPECT_EQ(state().magnetLeft(), 0);
}

TEST_F(SideLobesTest, OutsideTheMenuSpanBelowTheBandTheLobeComesBack) {
    moveTo(outerLeft() - 10);
    platform.menuBar.openMenus.insert(kFront.pid);
    // The same open menu, but 8 outside the edge is too far. With the 4 accepted above, the limit
    // lies between the two.
    moveTo(outerLeft() - 8, 300);
    EXPECT_EQ(state().magnetLeft(), 0);
}

TEST_F(SideLobesTest, TheOpenPanelBringsBothLobesBack) {
    moveTo(outerLeft() - 10);
    ASSERT_GT(state().magnetLeft(), 0);
    // Set directly on the state, without moving the mouse first, so the next tick must bring the
    // lobes back because the panel is open.
    state().setIsExpanded(true);
    moveTo(outerLeft() - 10);
    EXPECT_EQ(state().magnetLeft(), 0);
}

TEST_F(SideLobesTest, PanelIsMaskedWhileALobeIsCutAndUnmaskedOnceItIsBack) {
    NotchPanel& panel = *controller->panel();
    moveTo(outerLeft() - 40);
    // An empty region means that no mask is set, not that nothing is visible.
    EXPECT_TRUE(panel.visibleRegion().isEmpty());

    moveTo(outerLeft() - 5);
    platform.clock.advance(1);  // the spring settles
    // Positions on the screen become positions in the panel by subtracting its left edge. The mask
    // keeps the cut-out itself and the whole right half, but drops the left lobe and what lies
    // below the cut-out on the left.
    const QPoint cutLobe(int(outerLeft() + 2 - panel.x()), 5);
    const QPoint cutOut(int(innerLeft() + 10 - panel.x()), 5);
    const QPoint belowCutOut(int(innerLeft() + 10 - panel.x()), 60);
    const QPoint rightHalf(panel.width() / 2 + 20, 60);
    EXPECT_FALSE(panel.visibleRegion().contains(cutLobe));
    EXPECT_TRUE(panel.visibleRegion().contains(cutOut));
    EXPECT_FALSE(panel.visibleRegion().contains(belowCutOut));
    EXPECT_TRUE(panel.visibleRegion().contains(rightHalf));

    moveTo(outerLeft() - 40);
    // The cut width is already back to 0, but the mask has to stay until the spring has ended, as
    // it shapes the returning lobe.
    EXPECT_FALSE(panel.visibleRegion().isEmpty());  // the spring runs first
    platform.clock.advance(1);
    EXPECT_TRUE(panel.visibleRegion().isEmpty());
}

struct Screen {
    const char* name;
    ScreenInfo info;
    // Empty leaves the setting unset instead of storing an empty text.
    QString cutoutStyle;
};

class NoLobesTest : public testing::TestWithParam<Screen> {};

TEST_P(NoLobesTest, NeverCutsALobe) {
    FakePlatform platform;
    // Stored before the controller is built, so it starts with this style.
    if (!GetParam().cutoutStyle.isEmpty())
        platform.defaults.setValue("cutoutStyle", GetParam().cutoutStyle);
    platform.screens.setScreens({GetParam().info});
    NotchWindowController controller(GetParam().info);
    const double midX = GetParam().info.frame.center().x();
    const double outer = midX - controller.currentSize().width() / 2;
    // The same kinds of position that matter above: outside the approach zone, within it, and
    // across the outer edge.
    for (double x : {outer - 40, outer - 10, outer + 2}) {
        platform.mouse.moveTo({x, 10});
        platform.clock.advance(kTick);
        EXPECT_EQ(controller.state().magnetLeft(), 0);
        EXPECT_EQ(controller.state().magnetRight(), 0);
    }
}

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores, and it must be unique in this list.
INSTANTIATE_TEST_SUITE_P(Screens, NoLobesTest,
                         testing::Values(Screen{"Island", FakeScreens::notchedScreen(), "island"},
                                         Screen{"SystemIsland", FakeScreens::notchedScreen(),
                                                "system"},
                                         Screen{"NoCutout", FakeScreens::plainScreen(), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

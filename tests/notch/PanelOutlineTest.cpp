#include <gtest/gtest.h>

#include <QTest>

#include "fakes/FakePlatform.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"

namespace {

// The collapsed notch on a plain screen.
class PanelOutlineTest : public testing::Test {
protected:
    PanelOutlineTest() {
        platform.screens.setScreens({FakeScreens::plainScreen()});
        controller = std::make_unique<NotchWindowController>(FakeScreens::plainScreen());
    }
    NotchPanel& panel() const { return *controller->panel(); }
    // A point of the panel, from its top centre.
    QPoint fromTopCentre(double dx, double dy) const {
        return QPoint(int(panel().width() / 2 + dx), int(dy));
    }
    std::optional<QRegion> written() const {
        return platform.windowing.visibleRegions.value(&panel());
    }

    FakePlatform platform;
    std::unique_ptr<NotchWindowController> controller;
};

TEST_F(PanelOutlineTest, WithoutACompositorOnlyTheDrawnNotchCoversTheDesktop) {
    EXPECT_EQ(panel().outline(), std::nullopt);  // the compositor blends the rest
    EXPECT_EQ(written(), std::nullopt);

    platform.windowing.setCompositing(false);
    const QSizeF collapsed = controller->currentSize();
    ASSERT_TRUE(panel().outline());
    // The drawn notch grows into its size when it first shows.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return panel().outline()->contains(fromTopCentre(0, collapsed.height() - 3)); }));
    const QRegion outline = *panel().outline();
    EXPECT_EQ(written(), outline);
    EXPECT_TRUE(outline.contains(fromTopCentre(0, 2)));
    EXPECT_FALSE(outline.contains(fromTopCentre(collapsed.width() / 2 + 30, 2)));
    EXPECT_FALSE(outline.contains(fromTopCentre(0, collapsed.height() + 10)));

    // Opening, the outline grows with the drawn notch until it is open.
    controller->toggle();
    const QSizeF open = controller->currentSize();
    ASSERT_GT(open.height(), collapsed.height() + 40);
    const QPoint deepInside = fromTopCentre(open.width() / 2 - 60, open.height() - 40);
    // The opening runs on the notch's clock.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        platform.clock.advance(0.02);
        return panel().outline()->contains(deepInside);
    }));
    EXPECT_EQ(written(), panel().outline());

    platform.windowing.setCompositing(true);
    EXPECT_EQ(panel().outline(), std::nullopt);
    EXPECT_EQ(written(), std::nullopt);
}

TEST_F(PanelOutlineTest, TheLobeMaskCutsTheOutline) {
    platform.windowing.setCompositing(false);
    const QRegion outline = *panel().outline();
    const QRegion leftHalf(QRect(0, 0, panel().width() / 2, panel().height()));
    panel().setVisibleRegion(leftHalf);
    EXPECT_EQ(written(), outline.intersected(leftHalf));
    panel().setVisibleRegion(QRegion());
    EXPECT_EQ(written(), outline);
}

TEST(PanelPlacementTest, ThePanelStaysInsideANarrowMonitor) {
    FakePlatform platform;
    ScreenInfo narrow = FakeScreens::plainScreen(2, QPointF(1512, 0));
    narrow.frame = narrow.visibleFrame = QRectF(1512, 0, 1280, 800);
    platform.screens.setScreens({FakeScreens::plainScreen(), narrow});
    NotchWindowController controller(narrow);
    const QRect panel = controller.panel()->frame();
    EXPECT_TRUE(narrow.frame.toRect().contains(panel)) << panel.x() << " " << panel.width();
    EXPECT_EQ(panel.center().x(), narrow.frame.toRect().center().x());
}

}  // namespace

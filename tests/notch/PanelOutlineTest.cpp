#include <gtest/gtest.h>

#include <QTest>

#include "fakes/FakePlatform.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "platform/UserDefaults.h"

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

// The glass lets what lies behind show through only where the compositor
// blurs it, and asks for the blur over the open outline alone.
TEST_F(PanelOutlineTest, TheGlassAsksForABlurWhereTheCompositorOffersOne) {
    platform.defaults.setValue("glassStyle", true);
    auto* background = panel().rootObject()->findChild<QQuickItem*>("background");
    ASSERT_NE(background, nullptr);
    const auto blurred = [&] { return platform.windowing.blurRegions.value(&panel()); };
    const auto openFully = [&] {
        return QTest::qWaitFor([&] {
            platform.clock.advance(0.02);
            return panel().rootObject()->findChild<QQuickItem*>("shell")->property("reshaping") ==
                   false;
        });
    };

    // The collapsed notch draws no glass.
    platform.windowing.setBlurring(true);
    EXPECT_EQ(blurred(), std::nullopt);
    EXPECT_FALSE(background->property("blurredBehind").toBool());

    controller->toggle();
    ASSERT_TRUE(openFully());
    // The window at rest is cut back from its right: the shell is where the
    // notch is drawn.
    const QQuickItem* shell = panel().rootObject()->findChild<QQuickItem*>("shell");
    const QRect drawn =
        shell->mapRectToScene(QRectF(0, 0, shell->width(), shell->height())).toAlignedRect();
    ASSERT_TRUE(blurred());
    EXPECT_TRUE(blurred()->contains(drawn.center()));
    EXPECT_FALSE(blurred()->contains(QPoint(drawn.right() + 10, 4)));
    EXPECT_FALSE(blurred()->contains(QPoint(drawn.center().x(), drawn.bottom() + 10)));
    EXPECT_TRUE(background->property("blurredBehind").toBool());
    // The very outline that is cut out of the window where nothing blends.
    const QRegion asked = *blurred();
    platform.windowing.setCompositing(false);
    EXPECT_EQ(blurred(), std::nullopt);
    EXPECT_EQ(panel().outline(), asked);
    platform.windowing.setCompositing(true);
    EXPECT_EQ(blurred(), asked);

    // The compositor stops offering it: the glass is opaque again.
    platform.windowing.setBlurring(false);
    EXPECT_EQ(blurred(), std::nullopt);
    EXPECT_FALSE(background->property("blurredBehind").toBool());
    platform.windowing.setBlurring(true);
    EXPECT_TRUE(blurred());

    // Without the glass style, nothing is blurred.
    platform.defaults.setValue("glassStyle", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(blurred(), std::nullopt);
    EXPECT_FALSE(background->property("blurredBehind").toBool());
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

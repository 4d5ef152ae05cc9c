#include <gtest/gtest.h>

#include "activities/ActivityCenter.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchWindowController.h"
#include "platform/UserDefaults.h"

namespace {

ScreenInfo notchedScreen() {
    ScreenInfo screen = FakeScreens::plainScreen();
    screen.safeAreaTopInset = 32;
    screen.auxiliaryTopLeftWidth = screen.auxiliaryTopRightWidth = (screen.frame.width() - 200) / 2;
    screen.visibleFrame = screen.frame.adjusted(0, 32, 0, 0);
    return screen;
}

class CompanionPinningTest : public testing::Test {
protected:
    CompanionPinningTest() {
        platform.screens.setScreens({notchedScreen()});
        platform.mouse.moveTo({100, 500});
        for (CompanionBridge* bridge : {static_cast<CompanionBridge*>(&FinalCutBridge::shared()),
                                        static_cast<CompanionBridge*>(&PixelmatorBridge::shared())})
            bridge->setRunning(true);
    }
    NotchState& state() { return controller.state(); }

    FakePlatform platform;
    NotchWindowController controller{notchedScreen()};
};

TEST_F(CompanionPinningTest, FrontCompanionOpensItsMiniBarAndTheFirstInTableOrderWins) {
    PixelmatorBridge::shared().setFrontmost(true);
    FinalCutBridge::shared().setFrontmost(true);
    controller.frontApplicationChanged();
    EXPECT_TRUE(state().isExpanded());
    EXPECT_TRUE(state().editorsMini());
    EXPECT_EQ(state().tab(), NotchState::Tab::Editors);

    // Pinned: it never collapses while the companion stays in front.
    platform.clock.advance(5);
    EXPECT_TRUE(state().isExpanded());

    // The companion leaves the front with the mouse away: the notch closes.
    FinalCutBridge::shared().setFrontmost(false);
    PixelmatorBridge::shared().setFrontmost(false);
    controller.frontApplicationChanged();
    EXPECT_TRUE(state().closing());
}

TEST_F(CompanionPinningTest, AHiddenCompanionTabIsNeverPinned) {
    platform.defaults.setValue("hiddenTabs", "editors");
    FinalCutBridge::shared().setFrontmost(true);
    controller.frontApplicationChanged();
    EXPECT_FALSE(state().isExpanded());
}

TEST_F(CompanionPinningTest, FullPanelTurnsBackIntoTheMiniBarWhenLeftAlone) {
    FinalCutBridge::shared().setFrontmost(true);
    controller.frontApplicationChanged();
    state().setEditorsMini(false);
    platform.clock.advance(0.2);
    EXPECT_FALSE(state().editorsMini());
    platform.clock.advance(0.1);
    EXPECT_TRUE(state().editorsMini());
}

TEST_F(CompanionPinningTest, ACardActivityGoesFirstAndThePinFollowsIt) {
    Activity card;
    card.screenshot = ScreenshotItem{};
    ActivityCenter::shared().show(card, 3);
    FinalCutBridge::shared().setFrontmost(true);
    controller.frontApplicationChanged();
    EXPECT_FALSE(state().isExpanded());
    platform.clock.advance(3.1);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_TRUE(state().editorsMini());
}

}  // namespace

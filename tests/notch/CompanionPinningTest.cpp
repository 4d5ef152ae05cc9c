/*
 * Checks how the notch opens and stays open on its own while a companion application is in front.
 * Tests mark a bridge as frontmost and then call frontApplicationChanged() themselves, which makes
 * the controller look at the bridges again. The outcome is read from the controller's NotchState:
 * the tab, whether it is expanded or closing, and whether the mini bar replaces the full panel.
 * Delays run on the fake clock, so several tests depend on how far it has been advanced.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "activities/ActivityCenter.h"
#include "companions/common/FullScreenWatcher.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchWindowController.h"
#include "platform/UserDefaults.h"

namespace {

class CompanionPinningTest : public testing::Test {
protected:
    // Runs after the platform and the controller are built. The mouse is put away from the notch
    // so that hovering does not hold it open, and both companions run but neither is in front yet.
    CompanionPinningTest() {
        platform.screens.setScreens({FakeScreens::notchedScreen()});
        platform.mouse.moveTo({100, 500});
        for (CompanionBridge* bridge : {static_cast<CompanionBridge*>(&FinalCutBridge::shared()),
                                        static_cast<CompanionBridge*>(&PixelmatorBridge::shared())})
            bridge->setRunning(true);
    }
    NotchState& state() { return controller.state(); }

    // Must stay above the controller, which is built on these fakes and has to be destroyed before
    // them.
    FakePlatform platform;
    NotchWindowController controller{FakeScreens::notchedScreen()};
};

TEST_F(CompanionPinningTest, FrontCompanionOpensItsMiniBarAndTheFirstInTableOrderWins) {
    // Both bridges claim the front at once to force a tie, which the Editors tab wins although
    // Pixelmator was marked first.
    PixelmatorBridge::shared().setFrontmost(true);
    FinalCutBridge::shared().setFrontmost(true);
    controller.frontApplicationChanged();
    EXPECT_TRUE(state().isExpanded());
    EXPECT_TRUE(state().editorsMini());
    EXPECT_EQ(state().tab(), NotchTab::Tab::Editors);

    // Pinned: it never collapses while the companion stays in front.
    platform.clock.advance(5);
    EXPECT_TRUE(state().isExpanded());

    // The companion leaves the front with the mouse away: the notch closes.
    FinalCutBridge::shared().setFrontmost(false);
    // Both have to leave: with one still in front there would be a companion left to pin for.
    PixelmatorBridge::shared().setFrontmost(false);
    controller.frontApplicationChanged();
    // Closing takes time, so right after the change the state is closing rather than already
    // collapsed.
    EXPECT_TRUE(state().closing());
}

TEST_F(CompanionPinningTest, AFullScreenFrontWindowIsNeverPinnedFor) {
    const RunningApplication finalCut{"Final Cut Pro", "finalcut", 77};
    // The answer is stored under the process id and the application activated before the watcher
    // starts, so that it finds a full-screen window in front. The watcher works in real time,
    // hence the wait of up to 5 seconds.
    platform.fullScreen.setAnswer(finalCut.pid, FullScreenProbe::Answer::FullScreen);
    platform.workspace.activate(finalCut);
    FullScreenWatcher::shared().start();
    ASSERT_TRUE(QTest::qWaitFor([] { return FullScreenWatcher::shared().active(); }, 5000));

    FinalCutBridge::shared().setFrontmost(true);
    // Being frontmost is not enough: the bridge itself declines to pin while the watcher reports
    // full screen.
    EXPECT_FALSE(FinalCutBridge::shared().shouldAutoPin());
    controller.frontApplicationChanged();
    EXPECT_FALSE(state().isExpanded());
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
    // Stands for the user opening the full panel. With the mouse away it lasts past 0.2 seconds
    // and is the mini bar again by 0.3.
    state().setEditorsMini(false);
    platform.clock.advance(0.2);
    EXPECT_FALSE(state().editorsMini());
    platform.clock.advance(0.1);
    EXPECT_TRUE(state().editorsMini());
}

TEST_F(CompanionPinningTest, AClickElsewhereTurnsThePinnedPanelIntoTheMiniBarInsteadOfClosing) {
    FinalCutBridge::shared().setFrontmost(true);
    controller.frontApplicationChanged();
    state().setEditorsMini(false);
    // The clock is not advanced after the panel opens, so the change comes from the click and not
    // from the delay that shrinks a panel left alone.
    platform.clicks.click();
    EXPECT_TRUE(state().editorsMini());
    EXPECT_TRUE(state().isExpanded());
    EXPECT_FALSE(state().closing());
}

TEST_F(CompanionPinningTest, ACardActivityGoesFirstAndThePinFollowsIt) {
    Activity card;
    // An empty item is enough to make the activity a card, which takes precedence over the pin.
    card.screenshot = ScreenshotItem{};
    ActivityCenter::shared().show(card, 3);
    FinalCutBridge::shared().setFrontmost(true);
    controller.frontApplicationChanged();
    EXPECT_FALSE(state().isExpanded());
    // The card lasts 3 seconds. The pin follows without another frontApplicationChanged(), so the
    // controller has to look again by itself when the card ends.
    platform.clock.advance(3.1);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_TRUE(state().editorsMini());
}

// A card that comes while the editor holds the panel open: the panel gives
// way to it and comes back once it has gone, away for the card meanwhile.
TEST_F(CompanionPinningTest, APinnedPanelGivesWayToACardAndComesBack) {
    FinalCutBridge::shared().setFrontmost(true);
    controller.frontApplicationChanged();
    ASSERT_TRUE(state().isExpanded());
    Activity card;
    card.screenshot = ScreenshotItem{};
    ActivityCenter::shared().show(card, 3);
    // Tells this collapse from an ordinary close, so that the panel is known to be due back.
    EXPECT_TRUE(state().awayForCard());
    // The notch may still be closing or have collapsed already; either way it has made room.
    EXPECT_TRUE(state().closing() || !state().isExpanded());
    platform.clock.advance(3.1);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_FALSE(state().awayForCard());
}

// One setting of the automatic tab with the notch's state before and after the editor comes to the
// front.
struct AutoTabCase {
    const char* name;
    QVariant stored;  // "editors.autoTab"; invalid for none
    // The tab and openness the user had beforehand.
    NotchTab::Tab shown;
    bool open;
    // After the editor came to the front.
    NotchTab::Tab tab;
    bool expanded;
    bool mini;
};

class CompanionPinAutoTabTest : public CompanionPinningTest,
                                public testing::WithParamInterface<AutoTabCase> {};

// With its automatic tab turned off, the pin leaves the user's tab alone: it
// opens the mini bar only on the companion's tab the user already shows.
TEST_P(CompanionPinAutoTabTest, ThePinTakesTheCompanionsTabOnlyWhenItsAutomaticTabIsOn) {
    const AutoTabCase& c = GetParam();
    // An invalid variant leaves the key unset, which tests the default instead of a stored value.
    if (c.stored.isValid()) platform.defaults.setValue("editors.autoTab", c.stored);
    state().setTab(c.shown);
    if (c.open) state().setIsExpanded(true);
    FinalCutBridge::shared().setFrontmost(true);
    controller.frontApplicationChanged();
    EXPECT_EQ(state().tab(), c.tab);
    EXPECT_EQ(state().isExpanded(), c.expanded);
    EXPECT_EQ(state().editorsMini(), c.mini);
    platform.clock.advance(5);
    EXPECT_EQ(state().tab(), c.tab) << "nothing switches later either";
}

using Tab = NotchTab::Tab;
// Only a stored false turns the automatic tab off in these rows: an absent key and the text "nie"
// both count as on. When off, a notch on Calendar keeps its tab and stays open or closed as it
// was, while one already on Editors is still pinned.
INSTANTIATE_TEST_SUITE_P(
    Settings, CompanionPinAutoTabTest,
    testing::Values(
        AutoTabCase{"AbsentSwitches", {}, Tab::Calendar, false, Tab::Editors, true, true},
        AutoTabCase{"NotABooleanSwitches", "nie", Tab::Calendar, false, Tab::Editors, true, true},
        AutoTabCase{"OffLeavesAClosedNotchOnItsTab", false, Tab::Calendar, false, Tab::Calendar,
                    false, false},
        AutoTabCase{"OffKeepsTheOpenPanelsTab", false, Tab::Calendar, true, Tab::Calendar, true,
                    false},
        AutoTabCase{"OffOnTheCompanionsOwnTabStillPins", false, Tab::Editors, false, Tab::Editors,
                    true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing into a notch field made the notch close; the editor is active again
// while it is still closing: the pin follows once the close has finished.
TEST_F(CompanionPinningTest, APinAskedForWhileTheNotchClosesFollowsTheClose) {
    state().setIsExpanded(true);
    state().close();
    // Makes sure the pin is asked for in the middle of the close, which is the case under test.
    ASSERT_TRUE(state().closing());
    FinalCutBridge::shared().setFrontmost(true);
    controller.frontApplicationChanged();
    // Long enough for the close to finish and the pin to follow. The request is made once, so it
    // must survive the close.
    platform.clock.advance(5);
    EXPECT_FALSE(state().closing());
    EXPECT_TRUE(state().isExpanded());
    EXPECT_TRUE(state().editorsMini());
    EXPECT_EQ(state().tab(), NotchTab::Tab::Editors);
}

}  // namespace

#include <gtest/gtest.h>

#include "companions/browser/BrowserBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchState.h"
#include "platform/UserDefaults.h"
#include "views/NotchRootViewModel.h"

namespace {

using Tab = NotchState::Tab;
using Background = NotchRootViewModel::Background;

enum class Screen { Notch, Island, Plain };

NotchState::Geometry geometry(Screen screen) {
    NotchState::Geometry g;
    g.notchSize = screen == Screen::Plain ? QSizeF(120, 7) : QSizeF(185, 32);
    g.hasNotch = screen != Screen::Plain;
    g.isIsland = screen == Screen::Island;
    return g;
}

struct Root {
    explicit Root(Screen screen = Screen::Notch) : state(geometry(screen)) {
        model.setNotchState(&state);
    }
    FakePlatform platform;
    NotchState state;
    NotchRootViewModel model;
};

TEST(NotchRootViewModelTest, OutlineRadiiPerScreenAndState) {
    struct Case {
        Screen screen;
        bool expanded;
        double top;
        double bottom;
    };
    const Case cases[] = {
        {Screen::Notch, false, 8, 14},   {Screen::Island, false, 0, 16},
        {Screen::Plain, false, 0, 3.5},  {Screen::Notch, true, 22, 54},
        {Screen::Island, true, 0, 54},   {Screen::Plain, true, 22, 54},
    };
    for (const Case& c : cases) {
        Root root(c.screen);
        root.state.setIsExpanded(c.expanded);
        EXPECT_DOUBLE_EQ(root.model.topRadius(), c.top) << int(c.screen) << c.expanded;
        EXPECT_DOUBLE_EQ(root.model.bottomRadius(), c.bottom) << int(c.screen) << c.expanded;
    }
}

TEST(NotchRootViewModelTest, FrameFollowsTheState) {
    Root root;
    EXPECT_EQ(root.model.frameSize(), QSizeF(185, 32));
    root.state.setIsExpanded(true);
    EXPECT_EQ(root.model.frameSize(), root.state.expandedSize());
}

TEST(NotchRootViewModelTest, BackgroundByGlassStyleAndMiniBar) {
    Root root;
    EXPECT_EQ(root.model.background(), Background::Black);
    EXPECT_FALSE(root.model.glassRim());
    root.state.setIsExpanded(true);
    EXPECT_EQ(root.model.background(), Background::Glass);
    EXPECT_TRUE(root.model.glassRim());
    EXPECT_FALSE(root.model.shadow());

    // Only a stored Boolean false turns the glass off.
    root.platform.defaults.setValue("glassStyle", "no");
    EXPECT_EQ(root.model.background(), Background::Glass);
    root.platform.defaults.setValue("glassStyle", false);
    EXPECT_EQ(root.model.background(), Background::Gradient);
    EXPECT_FALSE(root.model.glassRim());
    EXPECT_TRUE(root.model.shadow());

    LogicBridge::shared().setRunning(true);
    root.state.setTab(Tab::Musicians);
    root.state.setEditorsMini(true);
    ASSERT_TRUE(root.state.isMiniMode());
    EXPECT_EQ(root.model.background(), Background::Black);
}

TEST(NotchRootViewModelTest, ATapOpensOnlyTheCollapsedNotch) {
    Root root;
    root.model.openOnTap();
    EXPECT_TRUE(root.state.isExpanded());
    EXPECT_TRUE(root.model.showExpandedContent());
    root.model.openOnTap();
    EXPECT_TRUE(root.state.isExpanded());
}

TEST(NotchRootViewModelTest, ClosingLeavesTheTabOfAQuitApplication) {
    struct Case {
        Tab tab;
        bool running;
        Tab after;
    };
    const Case cases[] = {
        {Tab::Musicians, false, Tab::Nook},
        {Tab::Musicians, true, Tab::Musicians},
        {Tab::Radio, false, Tab::Radio},
    };
    for (const Case& c : cases) {
        Root root;
        root.state.setIsExpanded(true);
        LogicBridge::shared().setRunning(true);
        root.state.setTab(c.tab);
        LogicBridge::shared().setRunning(c.running);
        root.state.setIsExpanded(false);
        EXPECT_EQ(root.state.tab(), c.after) << NotchState::rawValue(c.tab).toStdString();
        LogicBridge::shared().setRunning(false);
    }
}

TEST(NotchRootViewModelTest, TheBrowserQuittingLeavesItsTabOnACollapsedNotch) {
    Root root;
    BrowserBridge::shared().setRunning(true);
    root.state.setTab(Tab::Browser);
    BrowserBridge::shared().setRunning(false);
    EXPECT_EQ(root.state.tab(), Tab::Nook);
}

}  // namespace

/*
 * Checks the timed steps of opening and closing a NotchState on a fake clock, which moves only
 * when a test advances it. Opening raises a dropping phase whose length depends on the stored
 * animation. Closing first waits with the notch still expanded, then collapses it and keeps the
 * closing flag up a little longer. A close token tells whether a call really started a new close,
 * and steps already scheduled must do nothing after a cancel or once the state is gone.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "companions/editors/FinalCutBridge.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

using Transition = NotchState::CollapseTransition;

class OpenCloseTest : public testing::Test {
protected:
    FakePlatform platform;
    // Declared after the platform, so the state is built while the platform exists and destroyed
    // before it.
    NotchState state{NotchState::Geometry{{185, 32}, true, false, 0, false, 32}};

    // One second is longer than the opening phases tested here, so a test starts with the notch
    // open and at rest.
    void open() {
        state.setIsExpanded(true);
        platform.clock.advance(1);
    }
};

TEST_F(OpenCloseTest, OpeningPhaseLastsAsLongAsTheStoredAnimationSays) {
    for (auto [animation, seconds] :
         {std::pair{"", 0.2}, {"spring", 0.03}, {"unfold", 0.17}, {"Drop", 0.2}}) {
        // A fresh platform for each animation, hiding the fixture's, so that no setting carries
        // over. The empty name stores nothing and so tests the default.
        FakePlatform platform;
        if (*animation) platform.defaults.setValue("openAnimation", animation);
        NotchState state({});
        state.setIsExpanded(true);
        EXPECT_TRUE(state.dropping());
        // The phase is checked 5 ms before and 5 ms after its end. For "spring" that is at 0.025
        // and 0.035 seconds.
        platform.clock.advance(seconds - 0.005);
        EXPECT_TRUE(state.dropping()) << animation;
        platform.clock.advance(0.01);
        EXPECT_FALSE(state.dropping()) << animation;
    }
}

TEST_F(OpenCloseTest, CloseWaitsForTheAnimationThenCollapses) {
    struct Case {
        const char* animation;
        double collapseAt;
        Transition transition;
    };
    // The cases share one state, so each must end fully closed before the next opens it. An
    // unknown name behaves like "drop". For "mist" the notch is still expanded at 0.275 seconds,
    // collapsed at 0.285 and done closing by 0.335.
    for (const Case& c :
         {Case{"mist", 0.28, Transition::Instant}, Case{"drop", 0.22, Transition::ViewAnimations},
          Case{"flip", 0.26, Transition::Instant},
          Case{"junk", 0.22, Transition::ViewAnimations}}) {
        SCOPED_TRACE(c.animation);
        platform.defaults.setValue("openAnimation", c.animation);
        open();
        state.setEditingNook(true);
        state.close();
        EXPECT_TRUE(state.closing());
        platform.clock.advance(c.collapseAt - 0.005);
        EXPECT_TRUE(state.isExpanded());
        platform.clock.advance(0.01);
        EXPECT_FALSE(state.isExpanded());
        EXPECT_FALSE(state.editingNook());
        EXPECT_EQ(state.collapseTransition(), c.transition);
        EXPECT_TRUE(state.closing());
        platform.clock.advance(0.05);
        EXPECT_FALSE(state.closing());
    }
}

TEST_F(OpenCloseTest, ASecondCloseIsIgnored) {
    open();
    QSignalSpy collapsed(&state, &NotchState::isExpandedChanged);
    state.close();
    const qint64 token = state.closeToken();
    state.close();
    EXPECT_EQ(state.closeToken(), token);
    platform.clock.advance(1);
    EXPECT_EQ(collapsed.count(), 1);
}

TEST_F(OpenCloseTest, CancelKeepsTheNotchOpenAndLeavesPendingStepsHarmless) {
    open();
    state.close();
    // Still before the collapse, so the steps of this close are pending when it is cancelled. The
    // full second further down runs past them.
    platform.clock.advance(0.1);
    state.cancelClose();
    EXPECT_FALSE(state.closing());
    EXPECT_TRUE(state.isExpanded());
    platform.clock.advance(1);
    EXPECT_TRUE(state.isExpanded());

    // Closed already: nothing to cancel, nothing to close.
    state.close();
    platform.clock.advance(1);
    const qint64 token = state.closeToken();
    state.cancelClose();
    state.close();
    EXPECT_EQ(state.closeToken(), token);
}

TEST_F(OpenCloseTest, AMiniBarCollapsesAtOnceWithAnEaseIn) {
    // The stored animation would delay the collapse by 0.28 seconds. A mini bar ignores it and
    // collapses within close() itself, while the closing flag lasts about 0.25 seconds.
    platform.defaults.setValue("openAnimation", "mist");
    FinalCutBridge::shared().setRunning(true);
    state.setTab(NotchTab::Tab::Editors);
    state.setEditorsMini(true);
    open();
    state.close();
    EXPECT_FALSE(state.isExpanded());
    EXPECT_EQ(state.collapseTransition(), Transition::EaseIn);
    platform.clock.advance(0.24);
    EXPECT_TRUE(state.closing());
    platform.clock.advance(0.02);
    EXPECT_FALSE(state.closing());
}

TEST_F(OpenCloseTest, AStateGoneBeforeItsStepsIsNotTouched) {
    auto gone = std::make_unique<NotchState>(NotchState::Geometry{});
    gone->setIsExpanded(true);
    gone->close();
    // The steps of opening and closing are still scheduled here. Advancing the clock past them
    // must neither reach the deleted object nor leave a timer running.
    gone.reset();
    platform.clock.advance(1);
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
}

}  // namespace

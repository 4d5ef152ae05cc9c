/*
 * Runs a NotchWindowController on fake screens, mouse, clock, drags and clicks, and checks when
 * the pointer, a press or a request opens the notch, holds it open or lets it close. A test places
 * the pointer and moves the fake clock on; the controller's loop reads both, and the test reads
 * the result from NotchState. Closing has two stages: closing() turns true first, and isExpanded()
 * stays true until the close has run out. Tests that set platform.mouse directly leave the clock
 * alone, so what follows comes from the click or call under test and not from a passing tick.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <functional>

#include "activities/ActivityCenter.h"
#include "assistant/QuickTranslation.h"
#include "calendar/CalendarService.h"
#include "calendar/ReminderCenter.h"
#include "core/Settings.h"
#include "core/ShownChoosers.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "widgets/WidgetStore.h"

namespace {

// One step of the controller's loop, in seconds.
constexpr double kTick = 1.0 / 30;

// A plain class and not a test fixture, so that the fixtures with and without parameters can share
// it and a Rule can act on either through a MouseLoop reference.
class MouseLoop {
public:
    explicit MouseLoop(const ScreenInfo& screen = FakeScreens::notchedScreen()) {
        // The default and the screen are in place before the controller is made, as it may read
        // them from its first step.
        platform.defaults.registerDefaults({{"openOnHover", true}});
        platform.screens.setScreens({screen});
        controller = std::make_unique<NotchWindowController>(screen);
    }

    NotchState& state() { return controller->state(); }
    QPointF onNotch() const { return {controller->screen().frame.center().x(), 10}; }
    QPointF farAway() const { return {100, 500}; }

    // Advances the clock by one tick, so the loop has seen the new position and buttons by the
    // time this returns. Without an argument the buttons are released.
    void moveTo(QPointF point, Qt::MouseButtons buttons = Qt::NoButton) {
        platform.mouse.moveTo(point);
        platform.mouse.setButtons(buttons);
        platform.clock.advance(kTick);
    }
    void wait(double seconds) { platform.clock.advance(seconds); }
    // A failed ASSERT here leaves only this helper; the calling test is marked as failed but runs
    // on.
    void openByHover() {
        moveTo(onNotch());
        wait(1);
        ASSERT_TRUE(state().isExpanded());
    }

    // Declared before the controller and so destroyed after it: the controller never outlives the
    // fakes it works on.
    FakePlatform platform;
    std::unique_ptr<NotchWindowController> controller;
};

class MouseLoopTest : public MouseLoop, public testing::Test {};

TEST_F(MouseLoopTest, HoverOpensAtOnceAndLeavingClosesAfterTheCollapseDelay) {
    CalendarService::shared().start();
    QCoreApplication::processEvents();  // the answer to the access request
    // The refresh after the access answer serves as the mark: by the time the notch is open, more
    // than a minute later, there must have been a newer one.
    const auto accessRefresh = CalendarService::shared().lastRefresh();
    wait(61);
    moveTo(onNotch());
    EXPECT_TRUE(state().isExpanded());
    EXPECT_NE(CalendarService::shared().lastRefresh(), accessRefresh);

    // The tick inside moveTo lets the loop see the pointer leave. 0.2 s after that the notch is
    // not yet closing, at 0.25 s it is, and 0.3 s later it has folded.
    moveTo(farAway());
    wait(0.2);
    EXPECT_FALSE(state().closing());
    wait(0.05);
    EXPECT_TRUE(state().closing());
    wait(0.3);
    EXPECT_FALSE(state().isExpanded());
}

TEST_F(MouseLoopTest, ComingBackCancelsThePendingCollapseAndAStartedClose) {
    openByHover();
    moveTo(farAway());
    // 0.1 s is within the collapse delay, so no close has begun and coming back drops the pending
    // one. The second half waits 0.25 s, until the close is under way, and a single tick on the
    // notch turns it back.
    wait(0.1);
    moveTo(onNotch());
    wait(0.5);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_FALSE(state().closing());

    moveTo(farAway());
    wait(0.25);
    ASSERT_TRUE(state().closing());
    moveTo(onNotch());
    EXPECT_FALSE(state().closing());
    wait(1);
    EXPECT_TRUE(state().isExpanded());
}

// One named way to change the loop before the check. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct Rule {
    const char* name;
    std::function<void(MouseLoop&)> set;
};

class StayOpenTest : public MouseLoop, public testing::TestWithParam<Rule> {};

TEST_P(StayOpenTest, HoldsTheNotchOpenAfterTheMouseLeft) {
    openByHover();
    GetParam().set(*this);
    // Passes on whatever buttons the rule left pressed. The default would release them, and
    // PressBeganInside would lose the press that holds the notch.
    moveTo(farAway(), platform.mouse.pressedButtons());
    wait(2);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_FALSE(state().closing());
}

// The rules run once the notch is open. HoldOpenTime asks for 5 s, longer than the 2 s the test
// waits.
INSTANTIATE_TEST_SUITE_P(
    Rules, StayOpenTest,
    testing::Values(
        Rule{"Pinned", [](MouseLoop& t) { t.state().setPinned(true); }},
        Rule{"DropTarget", [](MouseLoop& t) { t.state().setDropTargeted(true); }},
        Rule{"SendChooser", [](MouseLoop& t) { t.state().setSendChoosing(true); }},
        Rule{"HoldOpenTime",
             [](MouseLoop& t) { t.state().setHoldOpenUntil(t.platform.clock.now().addSecs(5)); }},
        Rule{"PressBeganInside", [](MouseLoop& t) { t.moveTo(t.onNotch(), Qt::LeftButton); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop places a chooser at the top of the screen, under the open
// notch: the notch folds while one shows, the pointer does not open it
// meanwhile, and it comes back after the last one only where a drop waits
// for its folder.
TEST_F(MouseLoopTest, TheNotchFoldsWhileAChooserShows) {
    // Both rounds go through the same steps; only the one with a waiting drop may end with the
    // notch open again.
    for (bool dropWaits : {false, true}) {
        SCOPED_TRACE(dropWaits);
        openByHover();
        state().setSendChoosing(dropWaits);
        auto first = std::make_unique<QObject>();
        auto second = std::make_unique<QObject>();
        ShownChoosers::shared().add(first.get());
        ShownChoosers::shared().add(second.get());
        wait(1);
        EXPECT_FALSE(state().isExpanded());
        moveTo(onNotch());
        wait(1);
        EXPECT_FALSE(state().isExpanded());
        // Destroying the object is what ends a chooser here, no call takes it off the list. One is
        // still left, so the notch stays folded.
        first.reset();
        EXPECT_FALSE(state().isExpanded());
        // The pointer leaves before the last chooser goes, so hovering cannot be what opens the
        // notch again.
        moveTo(farAway());
        second.reset();
        wait(1);
        EXPECT_EQ(state().isExpanded(), dropWaits);
        // Ends the hold of the waiting drop, so the notch folds and the next round starts from a
        // closed one.
        state().setSendChoosing(false);
        wait(1);
        EXPECT_FALSE(state().isExpanded());
    }
    // Pinned, it stays.
    openByHover();
    state().setPinned(true);
    QObject chooser;
    ShownChoosers::shared().add(&chooser);
    wait(1);
    EXPECT_TRUE(state().isExpanded());
}

// The hand that chose a smaller tab rests where the larger panel was.
TEST_F(MouseLoopTest, APanelThatShrankUnderTheMouseHoldsOpenWhileItRestsAndASecondAndAHalfMore) {
    openByHover();
    state().setTab(NotchTab::Tab::Settings);
    const QRectF large = controller->hotRect();
    state().setTab(NotchTab::Tab::Drives);
    const QRectF small = controller->hotRect();
    state().setTab(NotchTab::Tab::Settings);
    // One point above the lower edge of the Settings panel, which the smaller Drives panel does
    // not reach.
    const QPointF onlyInLarge(large.center().x(), large.bottom() - 1);
    ASSERT_FALSE(small.contains(onlyInLarge));

    moveTo(onlyInLarge);
    state().setTab(NotchTab::Tab::Drives);
    moveTo(onlyInLarge);
    // A hundred ticks are about 3.3 s, well past a second and a half: while the pointer rests, the
    // hold does not run down.
    for (int i = 0; i < 100; ++i) moveTo(onlyInLarge);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_FALSE(state().closing());
    // Once the hand moves on, still outside, the hold runs out.
    moveTo(onlyInLarge + QPointF(0, 20));
    // Counted from the move, the notch is still held after 1.4 s and closing after 1.8 s, on
    // either side of the second and a half.
    wait(1.4);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_FALSE(state().closing());
    wait(0.4);
    EXPECT_TRUE(state().closing());
    wait(1);
    EXPECT_FALSE(state().isExpanded());
}

TEST_F(MouseLoopTest, HoldOpenTimeRunsOut) {
    openByHover();
    state().setHoldOpenUntil(platform.clock.now().addSecs(3));
    moveTo(farAway());
    // About 2.5 s in, the 3 s hold still counts. One second later it has ended and the close has
    // had time to finish.
    wait(2.5);
    EXPECT_TRUE(state().isExpanded());
    wait(1);
    EXPECT_FALSE(state().isExpanded());
}

TEST_F(MouseLoopTest, TypingInTheNotchKeepsItOpenForEightSeconds) {
    openByHover();
    // The controller first gets a step with the pointer on the notch and a text field holding the
    // keyboard, then the key press. From there keepOpen is asked directly with made-up times, so
    // the clock need not move.
    controller->tick({onNotch(), Qt::NoButton, 1, false, true, platform.clock.now()});
    emit controller->panel()->keyPressed();
    const QDateTime typed = platform.clock.now();
    auto outside = [&](double after) {
        // Milliseconds keep the fraction of 8.1; addSecs takes whole seconds.
        return MouseSnapshot{farAway(), Qt::NoButton, 1, false, true, typed.addMSecs(after * 1000)};
    };
    EXPECT_TRUE(controller->keepOpen(outside(5)));
    EXPECT_FALSE(controller->keepOpen(outside(8.1)));
    // Without a text field holding the keyboard the keys do not count.
    MouseSnapshot notTyping = outside(1);
    notTyping.typing = false;
    EXPECT_FALSE(controller->keepOpen(notTyping));
}

class HoverGuardTest : public MouseLoop, public testing::TestWithParam<Rule> {};

// Half a second on the notch is ample, since without a guard a single tick opens it.
TEST_P(HoverGuardTest, KeepsTheNotchClosedUnderTheMouse) {
    GetParam().set(*this);
    moveTo(onNotch());
    wait(0.5);
    EXPECT_FALSE(state().isExpanded());
}

INSTANTIATE_TEST_SUITE_P(
    Guards, HoverGuardTest,
    testing::Values(
        Rule{"HoverOff", [](MouseLoop& t) { t.platform.defaults.setValue("openOnHover", false); }},
        Rule{"ReminderCard",
             [](MouseLoop&) { ReminderCenter::shared().setPending({EventReminder{}}); }},
        Rule{"TranslationCard", [](MouseLoop&) { QuickTranslation::shared().setVisible(true); }},
        Rule{"DriveCard",
             [](MouseLoop&) {
                 Activity card;
                 card.drive = DriveInfo{};
                 // Shown for 5 s, so the card is still up when the test looks.
                 ActivityCenter::shared().show(card, 5);
             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseLoopTest, FileDraggedOntoTheNotchOpensItOnTheDropTab) {
    // Puts the tray on the Send tab, which the drag is then expected to open.
    WidgetStore::shared().setLayouts({{NotchTab::Tab::Send, {NookWidget::Kind::Tray}}});
    // The press begins away from the notch. One that begins on it does not count as bringing a
    // file, as the next test shows.
    moveTo(farAway(), Qt::LeftButton);
    platform.drag.beginDrag(true);
    moveTo(onNotch(), Qt::LeftButton);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_TRUE(state().fileDrag());
    EXPECT_EQ(state().tab(), NotchTab::Tab::Send);

    // Released outside a drop target: the flag clears 0.3 s later.
    moveTo(onNotch());
    wait(0.25);
    EXPECT_TRUE(state().fileDrag());
    wait(0.1);
    EXPECT_FALSE(state().fileDrag());
}

TEST_F(MouseLoopTest, DragsThatAreNoFileDragsAreIgnored) {
    // A text drag.
    moveTo(farAway(), Qt::LeftButton);
    platform.drag.beginDrag(false);
    moveTo(onNotch(), Qt::LeftButton);
    EXPECT_FALSE(state().isExpanded());
    // Lets go of the button, so that the next case starts with a press of its own.
    moveTo(farAway());

    // A file drag out of a press that began on the collapsed notch.
    moveTo(onNotch(), Qt::LeftButton);
    platform.drag.beginDrag(true);
    moveTo(onNotch() + QPointF(1, 0), Qt::LeftButton);
    EXPECT_FALSE(state().isExpanded());
    EXPECT_FALSE(state().fileDrag());
    moveTo(farAway());

    // A press that began on the open notch drags its own content.
    openByHover();
    moveTo(onNotch(), Qt::LeftButton);
    platform.drag.beginDrag(true);
    moveTo(onNotch() + QPointF(1, 0), Qt::LeftButton);
    EXPECT_FALSE(state().fileDrag());
}

TEST_F(MouseLoopTest, PanelTakesTheMouseOnlyInTheHotRectangle) {
    moveTo(farAway());
    const QRect region = platform.windowing.inputRegions.value(controller->panel());
    // The input region is in the panel's own coordinates and the hot rectangle in the screen's,
    // hence the shift. toAlignedRect rounds outwards to whole pixels, so no part of the hot
    // rectangle is lost.
    const QRectF hot = controller->hotRect().translated(-controller->panel()->position());
    EXPECT_EQ(region, hot.toAlignedRect());
    // A move that leaves the hot rectangle as it was must not write the region again.
    const int writes = platform.windowing.regionWrites;
    moveTo(farAway() + QPointF(5, 5));
    EXPECT_EQ(platform.windowing.regionWrites, writes);
}

TEST_F(MouseLoopTest, AClickInAnotherApplicationClosesTheOpenNotch) {
    openByHover();
    // A click elsewhere overrides the hold-open time, though not the pin tested below.
    state().setHoldOpenUntil(platform.clock.now().addSecs(10));
    platform.mouse.moveTo(farAway());
    platform.clicks.click();
    EXPECT_TRUE(state().closing());

    // Not while pinned.
    wait(1);
    openByHover();
    state().setPinned(true);
    platform.mouse.moveTo(farAway());
    platform.clicks.click();
    EXPECT_FALSE(state().closing());
}

// The panel took the press and shrank to a smaller tab before the press
// was heard as one anywhere in the session.
TEST_F(MouseLoopTest, APressThePanelTookIsNoClickInAnotherApplication) {
    openByHover();
    const QPointF local(controller->panel()->width() / 2, 10);
    QMouseEvent press(QEvent::MouseButtonPress, local, controller->panel()->mapToGlobal(local),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The timestamp ties the two reports of one press together: the click stamped 4242 is the one
    // the panel took and is passed over, while 4243 is a new press and closes the notch.
    press.setTimestamp(4242);
    QCoreApplication::sendEvent(controller->panel(), &press);
    platform.mouse.moveTo(farAway());
    platform.clicks.click(4242);
    EXPECT_FALSE(state().closing());
    platform.clicks.click(4243);
    EXPECT_TRUE(state().closing());
}

TEST_F(MouseLoopTest, HoverOpeningPlaysTheAlignmentHapticWhileHapticsAreOn) {
    platform.defaults.setValue("haptics", true);
    openByHover();
    // Compares the whole list, so a second haptic would fail the test as well.
    EXPECT_EQ(platform.haptics.performed, QList{Haptics::Pattern::Alignment});
}

TEST_F(MouseLoopTest, HoverOpeningIsSilentWithHapticsOff) {
    platform.defaults.setValue("haptics", false);
    openByHover();
    EXPECT_TRUE(platform.haptics.performed.isEmpty());
}

TEST_F(MouseLoopTest, ToggleOpensPinnedAndClosesUnpinned) {
    // Opened without the pointer on it, the notch gets the pin along with it; the second toggle
    // takes the pin off and starts the close.
    controller->toggle();
    EXPECT_TRUE(state().isExpanded());
    EXPECT_TRUE(state().pinned());
    controller->toggle();
    EXPECT_FALSE(state().pinned());
    EXPECT_TRUE(state().closing());
}

TEST_F(MouseLoopTest, OpenAssistantOpensOnTheAssistantTabAndHoldsIt) {
    platform.mouse.moveTo(farAway());
    // The pointer is far away, so only the 15 s hold keeps the notch open: still there after 14 s,
    // folded after 16 s.
    controller->openAssistant(15);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_EQ(state().tab(), NotchTab::Tab::Ai);
    wait(14);
    EXPECT_TRUE(state().isExpanded());
    wait(2);
    EXPECT_FALSE(state().isExpanded());
}

TEST_F(MouseLoopTest, ReplayClosesAndReopensThenRestoresThePin) {
    openByHover();
    platform.notifications.post("BrimletReplayAnimation");
    EXPECT_TRUE(controller->replaying());
    // The notch was not pinned before. The replay sets the pin for its own length and puts the old
    // value back at the end.
    EXPECT_TRUE(state().pinned());
    wait(0.59);  // drop: close time 0.2 + 0.4
    EXPECT_FALSE(state().isExpanded());
    wait(0.02);
    EXPECT_TRUE(state().isExpanded());
    // The replay ends 1.7 s after the post, 0.6 s for the drop and 1.1 s for the opening. The
    // checks fall at 1.68 s and 1.73 s.
    wait(1.07);  // opening phase 0.2 + 0.9
    EXPECT_TRUE(controller->replaying());
    wait(0.05);
    EXPECT_FALSE(controller->replaying());
    EXPECT_FALSE(state().pinned());
}

// While the pointer rests far from the collapsed notch the loop waits for
// the pointer's motion instead of ticking; whatever could make a step matter
// wakes it.
class RestingLoopTest : public MouseLoop, public testing::TestWithParam<Rule> {
protected:
    // The pet in the notch watches the pointer on its own; in the Dock it
    // leaves the loop as the only watcher.
    RestingLoopTest() { Settings::petInDock.set(true); }
};

TEST_P(RestingLoopTest, WakesTheRestingLoop) {
    moveTo(farAway());
    // One more tick after the move, so the loop has settled before the test asks whether it rests.
    wait(kTick);
    ASSERT_TRUE(controller->resting());
    EXPECT_TRUE(platform.clicks.reportsMotion());
    // The cause itself does not move the clock; the one tick after it is all the loop gets to
    // wake. Motion reports stop as soon as it ticks again.
    GetParam().set(*this);
    wait(kTick);
    EXPECT_FALSE(controller->resting());
    EXPECT_FALSE(platform.clicks.reportsMotion());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RestingLoopTest,
    testing::Values(Rule{"PointerComesNear",
                         [](MouseLoop& t) {
                             t.platform.mouse.moveTo(t.onNotch() + QPointF(300, 200));
                         }},
                    Rule{"PressFarAway",
                         [](MouseLoop& t) {
                             t.platform.mouse.setButtons(Qt::LeftButton);
                             t.platform.clicks.click();
                         }},
                    Rule{"HotKeyOpens", [](MouseLoop& t) { t.controller->toggle(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseLoopTest, ARestingLoopStillOpensOnHoverAndToldTheNewWidth) {
    moveTo(farAway());
    wait(1);
    ASSERT_TRUE(controller->resting());
    // The motion far away is looked at, and the loop rests again.
    moveTo(farAway() + QPointF(40, 0));
    EXPECT_TRUE(controller->resting());

    // A notch that grows while the pointer rests far away tells its width.
    const qsizetype posts = platform.distributed.posts.size();
    Activity card;
    card.drive = DriveInfo{};
    ActivityCenter::shared().show(card, 1);
    wait(kTick);
    // One post for the change of width, made within a single tick.
    EXPECT_EQ(platform.distributed.posts.size(), posts + 1);
    wait(2);  // the card has gone, and with it the hover guard

    moveTo(onNotch());
    EXPECT_TRUE(state().isExpanded());
}

TEST_F(MouseLoopTest, APointerWarpedOntoTheRestingNotchIsFoundWithinHalfASecond) {
    moveTo(farAway());
    wait(1);
    ASSERT_TRUE(controller->resting());
    // The pointer jumps by warpTo here, not by moveTo. The resting loop gets half a second to find
    // it, against the one tick a hover normally takes.
    platform.mouse.warpTo(onNotch());
    wait(0.5);
    EXPECT_TRUE(state().isExpanded());
}

// A narrow real cut-out gets the small island floating below the menu bar.
class SystemIslandTest : public MouseLoop, public testing::Test {
protected:
    // The cut-out is 60 points wide, and the tests expect the system island from it.
    SystemIslandTest() : MouseLoop(FakeScreens::notchedScreen(1, {}, 60)) {}
    // The menu bar above the island, just outside its 240-point strip.
    QPointF onStripEdge() const { return {controller->screen().frame.center().x() + 125, 10}; }
};

TEST_F(SystemIslandTest, OpensAfterTheMouseDwelledThreeTenthsOfASecond) {
    ASSERT_TRUE(state().systemIsland());
    moveTo(onStripEdge());
    wait(0.25);
    EXPECT_FALSE(state().isExpanded());
    // Leaving the strip starts the dwell afresh.
    moveTo(farAway());
    // The two stays add up to about half a second, but each alone is under 0.3 s. Only the last
    // 0.1 s takes the second one past the dwell.
    moveTo(onStripEdge());
    wait(0.25);
    EXPECT_FALSE(state().isExpanded());
    wait(0.1);
    EXPECT_TRUE(state().isExpanded());
}

TEST_F(SystemIslandTest, DoesNotOpenOnDwellWithHoverOff) {
    platform.defaults.setValue("openOnHover", false);
    moveTo(onStripEdge());
    // More than three times the dwell, so the setting alone keeps the island closed.
    wait(1);
    EXPECT_FALSE(state().isExpanded());
}

TEST_F(SystemIslandTest, AFileDraggedOntoTheStripOpensAtOnceOnTheDropTab) {
    WidgetStore::shared().setLayouts({{NotchTab::Tab::Send, {NookWidget::Kind::Tray}}});
    moveTo(farAway(), Qt::LeftButton);
    platform.drag.beginDrag(true);
    // One tick is enough: a file drag does not wait for the dwell.
    moveTo(onStripEdge(), Qt::LeftButton);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_TRUE(state().fileDrag());
    EXPECT_EQ(state().tab(), NotchTab::Tab::Send);
}

// Makes two controllers itself, one for each screen, where MouseLoop holds just one. Both are
// there when the request is posted, and the pointer decides which answers.
TEST(CalendarRequestTest, OnlyTheScreenUnderTheMouseOpensOnTheAgendaTab) {
    FakePlatform platform;
    const ScreenInfo left = FakeScreens::notchedScreen(1),
                     right = FakeScreens::notchedScreen(2, {1512, 0});
    platform.screens.setScreens({left, right});
    NotchWindowController a(left), b(right);
    WidgetStore::shared().setLayouts({{NotchTab::Tab::Nook, {NookWidget::Kind::Calendar}},
                                      {NotchTab::Tab::Tools, {NookWidget::Kind::Agenda}}});
    // The right screen starts at x 1512, so 2000 lies on it, and y 500 is well below its notch.
    // The open notch is thus held by the request and not by hovering: still there after 2.9 s,
    // folded by 3.9 s.
    platform.mouse.moveTo({2000, 500});
    platform.notifications.post("BrimletOpenCalendar");
    EXPECT_FALSE(a.state().isExpanded());
    EXPECT_TRUE(b.state().isExpanded());
    EXPECT_EQ(b.state().tab(), NotchTab::Tab::Tools);
    platform.clock.advance(2.9);
    EXPECT_TRUE(b.state().isExpanded());
    platform.clock.advance(1);
    EXPECT_FALSE(b.state().isExpanded());
}

}  // namespace

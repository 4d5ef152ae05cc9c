/*
 * Checks which notch windows survive a change of screens or of cutout style, and which controller
 * is picked for the mouse. A controller is kept when its screen is unchanged, so that state such
 * as being expanded lives on; otherwise it is destroyed and a new one made. Tests hold the old
 * controllers in QPointers to see which are gone. Those that call observeSystem() get their
 * rebuild from the change itself, while the others have to call rebuildWindows() after it.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickView>

#include "app/AppDelegate.h"
#include "companions/editors/FinalCutBridge.h"
#include "core/ActivationPolicy.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchWindowController.h"
#include "platform/NotificationCenter.h"
#include "settings/SettingsWindow.h"

namespace {

// An id of 0 stands for a screen without a number. The frame is set after plainScreen(), which is
// given only the top left corner, so the size is the one asked for here.
ScreenInfo screen(quint32 id, QRectF frame, double topInset = 0) {
    ScreenInfo info = FakeScreens::plainScreen(id, frame.topLeft());
    info.frame = frame;
    info.safeAreaTopInset = topInset;
    return info;
}

// A screen of another X screen, whose coordinates start at 0,0 again.
ScreenInfo onDesktop(int desktop, ScreenInfo info) {
    // Without this, a screen with the same frame as another would count as its mirror and get no
    // notch of its own.
    info.virtualDesktop = desktop;
    return info;
}

const QRectF kLeft(0, 0, 1512, 982);
// Starts at x = 1512, exactly where kLeft ends, so the two lie side by side without overlapping.
const QRectF kRight(1512, 0, 1920, 1080);

// One change of screens and what should remain. With kept as {0, -1}, the first screen has its old
// controller and the second a new one.
struct ReuseCase {
    const char* name;
    QList<ScreenInfo> before;
    QList<ScreenInfo> after;
    // For each screen after the change: the index of the controller it keeps
    // from before, or -1 for a new one.
    std::vector<int> kept;
};

// Lets GoogleTest show the case by name in a failure rather than as raw bytes.
void PrintTo(const ReuseCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowReuseTest : public ::testing::TestWithParam<ReuseCase> {};

TEST_P(WindowReuseTest, KeepsControllersOfUnchangedScreens) {
    const ReuseCase& c = GetParam();
    FakePlatform platform;
    platform.screens.setScreens(c.before);
    AppDelegate delegate;
    // Needed before the screens change: the test never asks for the second rebuild itself.
    delegate.observeSystem();
    delegate.rebuildWindows();
    // A QPointer turns null when its controller is destroyed, so a lost one can be told from a
    // kept one without touching freed memory.
    std::vector<QPointer<NotchWindowController>> before;
    for (const auto& controller : delegate.controllers()) before.emplace_back(controller.get());

    platform.screens.setScreens(c.after);

    // Fatal on a mismatch, since the loop below indexes the controllers by the length of kept.
    // That length can be smaller than after: a mirror adds a screen but no controller.
    ASSERT_EQ(delegate.controllers().size(), c.kept.size());
    for (size_t i = 0; i < c.kept.size(); ++i) {
        NotchWindowController* now = delegate.controllers()[i].get();
        // Holds for kept controllers as well as new ones: each must describe its screen as it is
        // after the change.
        EXPECT_EQ(now->screen(), c.after[static_cast<int>(i)]) << "screen " << i;
        // Compares with every old controller, not just the expected one. For -1 no index matches,
        // so the new controller must differ from them all.
        for (size_t j = 0; j < before.size(); ++j) {
            if (static_cast<int>(j) == c.kept[i]) {
                EXPECT_EQ(now, before[j].data()) << "screen " << i;
            } else {
                EXPECT_NE(now, before[j].data()) << "screen " << i;
            }
        }
    }
    // Every controller not kept is torn down.
    for (size_t j = 0; j < before.size(); ++j) {
        // An old index that appears nowhere in kept belongs to a screen that went or changed, and
        // its controller must be destroyed by now, not merely dropped from the list.
        const bool keptOld =
            std::find(c.kept.begin(), c.kept.end(), static_cast<int>(j)) != c.kept.end();
        EXPECT_EQ(before[j].isNull(), !keptOld) << "old controller " << j;
    }
}

// A screen must match in number, frame and inset for its controller to stay. In the case without
// numbers both ids are 0 and the two screens swap places, so the frames decide: the first screen
// now is old index 1, giving {1, 0}. In MirrorMovedBeside the two screens start with one
// controller between them, so only index 0 exists to be kept.
INSTANTIATE_TEST_SUITE_P(
    ScreenChanges, WindowReuseTest,
    ::testing::Values(
        ReuseCase{"Unchanged",
                  {screen(1, kLeft), screen(2, kRight)},
                  {screen(1, kLeft), screen(2, kRight)},
                  {0, 1}},
        ReuseCase{"SecondDisplayPlugged",
                  {screen(1, kLeft)},
                  {screen(1, kLeft), screen(2, kRight)},
                  {0, -1}},
        ReuseCase{"SecondDisplayUnplugged",
                  {screen(1, kLeft), screen(2, kRight)},
                  {screen(1, kLeft)},
                  {0}},
        ReuseCase{"ResolutionChangedOnOne",
                  {screen(1, kLeft), screen(2, kRight)},
                  {screen(1, kLeft), screen(2, QRectF(1512, 0, 2560, 1440))},
                  {0, -1}},
        ReuseCase{"TopInsetChanged", {screen(1, kLeft)}, {screen(1, kLeft, 32)}, {-1}},
        ReuseCase{"TwoScreensWithoutNumberToldApartBySignature",
                  {screen(0, kLeft), screen(0, kRight)},
                  {screen(0, kRight), screen(0, kLeft)},
                  {1, 0}},
        ReuseCase{"SameFrameOtherNumber", {screen(1, kLeft)}, {screen(3, kLeft)}, {-1}},
        ReuseCase{"AllScreensGone", {screen(1, kLeft)}, {}, {}},
        // Mirrored monitors show one area: one notch, on the first of them.
        ReuseCase{"MirrorAdded", {screen(1, kLeft)}, {screen(1, kLeft), screen(2, kLeft)}, {0}},
        ReuseCase{"SecondXScreenOfTheSameSize",
                  {screen(1, kLeft)},
                  {screen(1, kLeft), onDesktop(1, screen(2, kLeft))},
                  {0, -1}},
        ReuseCase{"MirrorMovedBeside",
                  {screen(1, kLeft), screen(2, kLeft)},
                  {screen(1, kLeft), screen(2, kRight)},
                  {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowReuse, AnExpandedNotchStaysExpandedAcrossAnUnchangedRebuild) {
    FakePlatform platform;
    AppDelegate delegate;
    delegate.rebuildWindows();
    delegate.controllers().front()->toggle();
    // Nothing changed in between, so this must find the same screen and leave its controller
    // alone; a new one would start closed.
    delegate.rebuildWindows();
    EXPECT_TRUE(delegate.controllers().front()->isExpanded());
}

TEST(WindowReuse, ANewCutoutStyleReplacesEveryControllerOnceAndOpensSettings) {
    FakePlatform platform;
    AppDelegate delegate;
    delegate.observeSystem();
    delegate.rebuildWindows();
    QPointer<NotchWindowController> old = delegate.controllers().front().get();

    // Two changes in the same turn, which should lead to one replacement.
    Settings::cutoutStyle.set("system");
    Settings::cutoutStyle.set("notch");
    EXPECT_FALSE(old.isNull()) << "on a later turn";
    QCoreApplication::processEvents();
    EXPECT_TRUE(old.isNull());
    QPointer<NotchWindowController> made = delegate.controllers().front().get();
    // Had each change queued its own rebuild, the second would run by now and destroy the
    // controller just made.
    QCoreApplication::processEvents();
    EXPECT_FALSE(made.isNull()) << "once for changes made together";
    EXPECT_EQ(delegate.controllers().size(), 1u);
    ASSERT_NE(SettingsWindow::window(), nullptr);
    EXPECT_TRUE(SettingsWindow::window()->isVisible());
    EXPECT_TRUE(ActivationPolicy::shared().isRegular());  // held while the window is open
}

TEST(WindowReuse, ANewCutoutStyleWithoutScreensOpensNoSettings) {
    FakePlatform platform;
    platform.screens.setScreens({});
    AppDelegate delegate;
    delegate.observeSystem();

    // Replacing the windows normally opens the settings too, but here there is no notch to
    // replace, so no settings window may be created.
    Settings::cutoutStyle.set("island");
    QCoreApplication::processEvents();

    EXPECT_TRUE(delegate.controllers().empty());
    EXPECT_EQ(SettingsWindow::window(), nullptr);
}

TEST(WindowReuse, ControllerUnderMouseFallsBackToTheFirstScreen) {
    FakePlatform platform;
    platform.screens.setScreens({screen(1, kLeft), screen(2, kRight)});
    AppDelegate delegate;
    delegate.rebuildWindows();

    // Inside kRight, which spans x from 1512 to 3432 and y from 0 to 1080. The point at -50, -50
    // is in neither screen.
    platform.mouse.moveTo({2000, 500});
    EXPECT_EQ(delegate.controllerUnderMouse(), delegate.controllers()[1].get());
    platform.mouse.moveTo({-50, -50});
    EXPECT_EQ(delegate.controllerUnderMouse(), delegate.controllers()[0].get());

    platform.screens.setScreens({});
    // Called by hand, as this test does not observe the system and the change of screens alone
    // rebuilds nothing.
    delegate.rebuildWindows();
    EXPECT_EQ(delegate.controllerUnderMouse(), nullptr);
    delegate.openPanel();  // nothing to open, nothing breaks
}

TEST(WindowReuse, FrontChangedNotificationRerunsThePinningOfEveryController) {
    FakePlatform platform;
    platform.screens.setScreens({screen(1, kLeft), screen(2, kRight)});
    // Decides which notch may open below: the pinning runs for both controllers but depends on
    // where the mouse is.
    platform.mouse.moveTo(kRight.center());
    AppDelegate delegate;
    delegate.rebuildWindows();
    delegate.observeFrontChanged();
    // The companion has to be both running and in front before the notification, since the pinning
    // reads its state when that arrives.
    FinalCutBridge::shared().setRunning(true);
    FinalCutBridge::shared().setFrontmost(true);

    platform.notifications.post("Brimlet.finalCutFrontChanged");

    // Only the notch under the mouse pins itself open for the companion.
    EXPECT_FALSE(delegate.controllers()[0]->isExpanded());
    EXPECT_TRUE(delegate.controllers()[1]->isExpanded());
    EXPECT_EQ(delegate.controllers()[1]->state().tab(), NotchTab::Tab::Editors);
}

}  // namespace

/*
 * Checks the frame arithmetic first on bare rectangles, then the overlay window on a fake platform
 * with two screens. Frames count y up from the bottom of the primary screen, while canvases,
 * windows and pointer drags count y down, so many expected values come out of a flip between the
 * two. The overlay tests change one shared overlay and read the outcome from the overlay itself,
 * from Settings, where format and frame are kept as strings, and from the fake windowing, which
 * records regions and keyboard requests.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QQuickView>

#include "companions/editors/SafeZoneGeometry.h"
#include "companions/editors/SafeZoneOverlay.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"
#include "support/WaitFor.h"

namespace {

using SafeZoneGeometry::Format;
namespace Geometry = SafeZoneGeometry;

TEST(SafeZoneGeometryTest, TheDefaultFrameFillsTheVisibleAreaAtTheFormatsRatio) {
    const QRectF visible(0, 0, 1440, 900);
    // The height is 60% of the visible 900, so 540, and the ratio gives the width: 540 * 16 / 9 =
    // 960. Centring leaves (1440 - 960) / 2 = 240 at the side and (900 - 540) / 2 = 180 below.
    EXPECT_EQ(Geometry::defaultFrame(visible, Format::Wide), QRectF(240, 180, 960, 540));
    EXPECT_EQ(Geometry::defaultFrame(visible, Format::Vertical), QRectF(568.125, 180, 303.75, 540));

    // A new format keeps the centre and the height; an empty frame stays empty.
    EXPECT_EQ(Geometry::fitted({568.125, 180, 303.75, 540}, Format::Wide),
              QRectF(240, 180, 960, 540));
    EXPECT_EQ(Geometry::fitted({}, Format::Wide), QRectF());
}

TEST(SafeZoneGeometryTest, DragsMoveWithYUpAndResizeFromTheTopLeftCorner) {
    const QRectF start(100, 200, 160, 90);  // wide; its top edge at y 290
    // A drag of 20 down the screen takes 20 off y: 200 becomes 180.
    EXPECT_EQ(Geometry::moved(start, 10, 20), QRectF(110, 180, 160, 90));
    // The top edge stays at 290 and the frame grows downwards: 160 + 160 = 320 wide is 180 high at
    // 16:9, and 290 - 180 = 110.
    EXPECT_EQ(Geometry::resized(start, 160, Format::Wide), QRectF(100, 110, 320, 180));
    // The width stops at 80, which gives a height of 45 and y at 290 - 45 = 245.
    EXPECT_EQ(Geometry::resized(start, -1000, Format::Wide), QRectF(100, 245, 80, 45));
    EXPECT_EQ(Geometry::resized(start, 0, Format::Wide), start);

    // Into a canvas counting y down from the top of a 900-high screen.
    EXPECT_EQ(Geometry::canvasRect(start, {0, 0, 1440, 900}, 900), QRectF(100, 610, 160, 90));
    // The canvas starts at the screen's own corner: 100 + 1920 = 2020 across. The top edge is 290
    // - 100 = 190 above the screen's bottom, so 1080 - 190 = 890 down.
    EXPECT_EQ(Geometry::canvasRect(start, {-1920, 100, 1920, 1080}, 1080),
              QRectF(2020, 890, 160, 90));
    // A strip 24 high along the top of the desktop lies at 900 - 24 = 876 with y up.
    EXPECT_EQ(Geometry::fromDesktop({0, 0, 1440, 24}, 900), QRectF(0, 876, 1440, 24));
}

TEST(SafeZoneGeometryTest, TheFrameStringReadsBackAndAnythingElseIsEmpty) {
    const QRectF frame(568.125, 180, 303.75, 540);
    EXPECT_EQ(Geometry::frameString(frame), "{{568.125, 180}, {303.75, 540}}");
    EXPECT_EQ(Geometry::parseFrame(Geometry::frameString(frame)), frame);
    EXPECT_EQ(Geometry::parseFrame("{{-10,2.5},{ 80 , 45 }}"), QRectF(-10, 2.5, 80, 45));
    // A missing number, a missing brace or trailing text spoils the whole string. Qt's own number
    // parsing accepts nan and inf, so these need refusing separately.
    for (const char* bad : {"", "{{1, 2}, {3}}", "{{1, 2}, {3, 4}", "{{a, 2}, {3, 4}}",
                            "{{1, 2}, {3, 4}} x", "{{nan, 2}, {3, 4}}", "{{inf, 2}, {3, 4}}"})
        EXPECT_EQ(Geometry::parseFrame(bad), QRectF()) << bad;
}

TEST(SafeZoneGeometryTest, EachFormatHasItsGuides) {
    const QRectF r(0, 0, 100, 200);
    const QList<Geometry::Guide> vertical = Geometry::guides(Format::Vertical, r);
    ASSERT_EQ(vertical.size(), 3);
    EXPECT_EQ(vertical[0].rect, QRectF(0, 0, 100, 16));
    EXPECT_EQ(vertical[1].rect, QRectF(0, 160, 100, 40));
    EXPECT_EQ(vertical[1].label, "Strefa interfejsu aplikacji");
    // This guide ends at 76 + 84 = 160, where the second begins, and at 86 + 14 = 100, the far
    // edge, so the two meet without overlapping.
    EXPECT_EQ(vertical[2].rect, QRectF(86, 76, 14, 84));
    const QList<Geometry::Guide> wide = Geometry::guides(Format::Wide, r);
    ASSERT_EQ(wide.size(), 2);
    // 5% of each dimension comes off every side, 5 and 10, leaving 90 by 180.
    EXPECT_EQ(wide[0].rect, QRectF(5, 10, 90, 180));
    EXPECT_EQ(wide[1].label, "Tytuły 80%");
    EXPECT_EQ(Geometry::guides(Format::Square, r).front().label, "Bezpieczny margines");
}

class SafeZoneOverlayTest : public testing::Test {
protected:
    SafeZoneOverlayTest() {
        ScreenInfo left = FakeScreens::plainScreen(1);
        left.frame = left.visibleFrame = {0, 0, 1440, 900};
        ScreenInfo right = FakeScreens::plainScreen(2);
        // Desktop rectangles count y down: -180 + 1080 = 900, so the bottoms of both screens are
        // level. With y up this screen covers 0 to 1080.
        right.frame = right.visibleFrame = {1440, -180, 1920, 1080};
        platform.screens.setScreens({left, right});
        // Inside the left screen, which makes it the one a first showing picks.
        platform.mouse.warpTo({700, 400});
    }
    SafeZoneOverlay& overlay() { return SafeZoneOverlay::shared(); }

    FakePlatform platform;
};

TEST_F(SafeZoneOverlayTest, FirstShownOverTheScreenUnderThePointerAndClickThrough) {
    overlay().setFormat(Format::Wide);
    EXPECT_EQ(overlay().frame(), QRectF());  // nothing to fit yet
    // Showing replaces an empty frame by the default for the pointer's screen and stores that
    // default at once.
    overlay().setVisible(true);
    EXPECT_EQ(overlay().frame(), QRectF(240, 180, 960, 540));
    EXPECT_EQ(Settings::editorsSafeFrame.value(), "{{240, 180}, {960, 540}}");
    EXPECT_EQ(Settings::editorsSafeFormat.value(), "wide");
    QQuickView* window = overlay().window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QRect(0, 0, 1440, 900));
    EXPECT_TRUE(platform.windowing.floating.contains(window));
    EXPECT_EQ(platform.windowing.inputRegions.value(window), QRect());

    // Editing needs the pointer, so the input region grows from empty to the whole window.
    overlay().setEditing(true);
    EXPECT_EQ(platform.windowing.inputRegions.value(window), QRect(0, 0, 1440, 900));
    overlay().setVisible(false);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(overlay().isEditing());  // the next showing edits again
}

TEST_F(SafeZoneOverlayTest, GoesToTheFirstScreenTheFrameOverlapsAndReplacesALostOne) {
    // y-up: the right screen spans 180 below to 900 above the primary's bottom.
    overlay().setFrame({1400, 0, 320, 180});
    // The frame runs from x 1400 to 1720, 40 on the left screen and 280 on the right. The left one
    // is taken for being first, not for holding more of it.
    overlay().setVisible(true);
    EXPECT_EQ(overlay().frame(), QRectF(1400, 0, 320, 180));  // partly off: kept
    EXPECT_EQ(overlay().window()->geometry(), QRect(0, 0, 1440, 900));
    EXPECT_EQ(overlay().canvasRect(), QRectF(1400, 720, 320, 180));

    overlay().setFrame({2000, -100, 320, 180});
    overlay().setEditing(false);  // the next update moves the window
    EXPECT_EQ(overlay().window()->geometry(), QRect(1440, -180, 1920, 1080));
    // The frame's top edge is -100 + 180 = 80 above the screen's bottom, so 1080 - 80 = 1000 down
    // the canvas; across it is 2000 - 1440 = 560.
    EXPECT_EQ(overlay().canvasRect(), QRectF(560, 1000, 320, 180));

    overlay().setFrame({5000, 5000, 320, 180});  // its screen was removed
    // The overlay is already visible, yet showing it again repeats the check for a lost screen.
    // The default is vertical because this test chooses no format.
    overlay().setVisible(true);
    EXPECT_EQ(overlay().frame(), Geometry::defaultFrame({0, 0, 1440, 900}, Format::Vertical));
}

TEST_F(SafeZoneOverlayTest, EditingDragsKeepTheRatioAndEscapeEndsEditing) {
    const RunningApplication editor{"Kdenlive", "org.kde.kdenlive", 31};
    platform.workspace.activate(editor);
    overlay().setFormat(Format::Wide);
    overlay().setVisible(true);
    // The user's click elsewhere in the program starts editing.
    QWindow notch;
    QMouseEvent click(QEvent::MouseButtonPress, {5, 5}, {5, 5}, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // This time must reach the keyboard request that setEditing leads to, because window systems
    // may refuse focus that is not tied to a recent press by the user.
    click.setTimestamp(4242);
    QCoreApplication::sendEvent(&notch, &click);
    overlay().setEditing(true);
    // Once the window system shows the window.
    EXPECT_TRUE(
        waitFor([&] { return platform.windowing.keyboardTimes.contains(overlay().window()); }));
    EXPECT_EQ(platform.windowing.keyboardTimes.value(overlay().window()), 4242u)
        << "the keyboard is asked for the user's press";
    overlay().resizeBy(-2000);
    overlay().resizeBy(-2500);  // one drag: measured from where it began
    // The width stops at 80 and the top edge stays at 180 + 540 = 720, so y is 720 - 45 = 675.
    EXPECT_EQ(overlay().frame(), QRectF(240, 675, 80, 45));
    overlay().endDrag();
    // The resize was ended, so this drag starts from the small frame: 240 + 10 = 250 and 675 - 100
    // = 575.
    overlay().moveBy(10, 100);
    EXPECT_EQ(overlay().frame(), QRectF(250, 575, 80, 45));
    overlay().endDrag();
    EXPECT_EQ(Geometry::parseFrame(Settings::editorsSafeFrame.value()), overlay().frame());

    QQuickItem* canvas = overlay().window()->rootObject();
    ASSERT_NE(canvas, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &escape);
    EXPECT_FALSE(overlay().isEditing());
    // Leaving editing has to give back both the pointer and the keyboard: the input region is
    // empty again and the window refuses focus.
    EXPECT_EQ(platform.windowing.inputRegions.value(overlay().window()), QRect());
    EXPECT_TRUE(overlay().window()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(platform.workspace.activatedPids, QList<qint64>{editor.pid})
        << "the editor gets the keyboard back";
}

TEST_F(SafeZoneOverlayTest, RestoresTheStoredFormatAndFrame) {
    Settings::editorsSafeFormat.set("square");
    Settings::editorsSafeFrame.set("{{10, 20}, {300, 300}}");
    // Format and frame come from the stored strings here, as nothing was set on the overlay.
    EXPECT_EQ(overlay().format(), Format::Square);
    EXPECT_EQ(overlay().frame(), QRectF(10, 20, 300, 300));
}

TEST_F(SafeZoneOverlayTest, AnUnknownFormatIsVerticalAndABadFrameEmpty) {
    Settings::editorsSafeFormat.set("cinema");
    Settings::editorsSafeFrame.set("{{10, 20}}");
    // Each unreadable value falls back on its own, and an empty frame is the same state as before
    // a first showing.
    EXPECT_EQ(overlay().format(), Format::Vertical);
    EXPECT_EQ(overlay().frame(), QRectF());
}

TEST_F(SafeZoneOverlayTest, WithoutACompositorOnlyTheGuidesAreDrawn) {
    platform.windowing.compositing = false;
    overlay().setFormat(Format::Wide);
    overlay().setVisible(true);
    const std::optional<QRegion> shown =
        platform.windowing.visibleRegions.value(overlay().window());
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->contains(QPoint(240, 180)));   // the frame's corner
    // The point lies within the frame, x 240 to 1200 and y 180 to 720, but on none of the guides,
    // so it must be cut out of the window.
    EXPECT_FALSE(shown->contains(QPoint(600, 300)));  // the preview inside it
    // Compositing that starts while the overlay is up must lift the limit without another showing;
    // nullopt stands for no limit.
    platform.windowing.setCompositing(true);
    EXPECT_EQ(platform.windowing.visibleRegions.value(overlay().window()), std::nullopt);
}

TEST_F(SafeZoneOverlayTest, TheFramePanelChoosesShowsAndEdits) {
    ViewHarness view("FramePanel.qml", {420, 100});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_EQ(view.countShown("format-vertical-true"), 1);
    // An item's name ends in its present state, so finding it under this name also proves that the
    // format was not chosen before the click.
    QMetaObject::invokeMethod(view.find("format-wide-false"), "clicked");
    EXPECT_EQ(overlay().format(), Format::Wide);
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_EQ(view.countShown("format-wide-true"), 1);

    QMetaObject::invokeMethod(view.find("overlay-true"), "clicked");
    EXPECT_FALSE(overlay().isVisible());
    EXPECT_EQ(view.countShown("overlay-false"), 1);

    // One click both shows the hidden overlay and starts editing.
    QMetaObject::invokeMethod(view.find("fit"), "clicked");
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_TRUE(overlay().isEditing());
}

}  // namespace

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/linux/PortalScreenCapture.h"
#include "support/ChildProcesses.h"
#include "support/FakeScreenshotPortal.h"
#include "support/QtPrinters.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Another client: a square of one colour on a black root, and the mouse and
// keyboard.
class Desk {
public:
    Desk() : m_display(XOpenDisplay(nullptr)) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0x336699;
        m_square = XCreateWindow(m_display, DefaultRootWindow(m_display), 100, 100, 200, 150, 0,
                                 CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(m_display, m_square);
        XSync(m_display, False);
    }
    ~Desk() {
        XDestroyWindow(m_display, m_square);
        XCloseDisplay(m_display);
    }
    void moveTo(int x, int y) { XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime); }
    void button(unsigned button, bool down) {
        XTestFakeButtonEvent(m_display, button, down, CurrentTime);
    }
    void escape() {
        const KeyCode key = XKeysymToKeycode(m_display, XK_Escape);
        XTestFakeKeyEvent(m_display, key, True, CurrentTime);
        XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    }
    void sync() { XSync(m_display, False); }
    // The square drawn anew in another colour, as a window whose picture
    // changes under the frame (a video, a blinking cursor).
    void paint(unsigned long colour) {
        XSetWindowBackground(m_display, m_square, colour);
        XClearWindow(m_display, m_square);
        sync();
    }
    unsigned long pixel(int x, int y) {
        XImage* image =
            XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return value;
    }

private:
    Display* m_display;
    Window m_square = 0;
};

class PortalAreaFallbackTest : public ::testing::Test {
protected:
    // Starts a capture, plays `gesture` once the pointer is ours (the bus
    // first says that no portal takes the screenshot), and returns the answer.
    AreaCapture capture(const std::function<void()>& gesture) {
        std::optional<AreaCapture> answer;
        screen.captureArea(&context, [&](AreaCapture area) { answer = area; });
        play(gesture, [&] { return answer.has_value(); });
        return answer.value_or(AreaCapture{});
    }
    AreaPicture capturePicture(const std::function<void()>& gesture) {
        std::optional<AreaPicture> answer;
        screen.captureAreaPicture(&context, [&](AreaPicture area) { answer = area; });
        play(gesture, [&] { return answer.has_value(); });
        return answer.value_or(AreaPicture{});
    }
    void play(const std::function<void()>& gesture, const std::function<bool()>& answered) {
        // The grab shows as a pointer that another client can no longer take.
        Display* probe = XOpenDisplay(nullptr);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const int taken =
                    XGrabPointer(probe, DefaultRootWindow(probe), False, ButtonPressMask,
                                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
                if (taken == GrabSuccess) XUngrabPointer(probe, CurrentTime);
                XSync(probe, False);
                return taken == AlreadyGrabbed;
            },
            5000));
        XCloseDisplay(probe);
        gesture();
        desk.sync();
        EXPECT_TRUE(QTest::qWaitFor(answered, 5000));
    }
    void drag(QPoint from, QPoint to) {
        desk.moveTo(from.x(), from.y());
        desk.button(1, true);
        desk.moveTo((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        desk.moveTo(to.x(), to.y());
        desk.button(1, false);
    }

    Desk desk;
    QTemporaryDir folder;
    QObject context;
    PortalScreenCapture screen{QDBusConnection::sessionBus(), folder.path()};
};

TEST_F(PortalAreaFallbackTest, ADragSavesWhatLiesUnderTheFrameAsANewScreenshot) {
    const AreaCapture area = capture([&] { drag({120, 110}, {180, 150}); });
    ASSERT_TRUE(area.file);
    EXPECT_EQ(area.unavailable, "");
    EXPECT_EQ(QFileInfo(*area.file).dir().path(), folder.path());
    const QImage image(*area.file);
    ASSERT_EQ(image.size(), QSize(61, 41));
    // No line of the frame is left in the picture.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(0x33, 0x66, 0x99)) << x << "," << y;

    // A second screenshot in the same second gets a name of its own.
    const AreaCapture second = capture([&] { drag({180, 150}, {120, 110}); });
    ASSERT_TRUE(second.file);
    EXPECT_NE(*second.file, *area.file);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

// The text tool's selection stays in memory: nothing is saved, so nothing
// has to be removed.
TEST_F(PortalAreaFallbackTest, ThePictureOfADragIsNotSaved) {
    const AreaPicture area = capturePicture([&] { drag({120, 110}, {180, 150}); });
    EXPECT_EQ(area.unavailable, "");
    ASSERT_EQ(area.image.size(), QSize(61, 41));
    EXPECT_EQ(area.image.pixelColor(30, 20), QColor(0x33, 0x66, 0x99));
    EXPECT_TRUE(capturePicture([&] { desk.escape(); }).image.isNull());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// A portal that cannot take screenshots, as the GTK one outside GNOME, leaves
// the area to the grab.
TEST_F(PortalAreaFallbackTest, APortalThatCannotCaptureLeavesItToTheGrab) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<QObject>()> portal;
    } cases[] = {
        {"a request the portal ends as failed",
         [] {
             auto portal = std::make_unique<FakeScreenshotPortal>();
             portal->code = 2;
             return portal;
         }},
        {"a portal without the screenshot interface",
         [] { return std::make_unique<FakePortalWithoutScreenshot>(); }},
    };
    for (const auto& c : cases) {
        const auto portal = c.portal();
        const AreaCapture area = capture([&] { drag({120, 110}, {180, 150}); });
        ASSERT_TRUE(area.file) << c.name;
        EXPECT_EQ(QImage(*area.file).size(), QSize(61, 41)) << c.name;
    }
}

TEST_F(PortalAreaFallbackTest, CancellingSavesNothingAndSaysNothing) {
    const struct {
        const char* name;
        std::function<void()> gesture;
    } cases[] = {
        {"Escape", [&] { desk.escape(); }},
        {"right button", [&] { desk.button(3, true), desk.button(3, false); }},
        {"a click",
         [&] {
             drag({150, 120}, {150, 120});
         }},
        {"Escape mid-drag",
         [&] {
             desk.moveTo(120, 110);
             desk.button(1, true);
             desk.moveTo(160, 140);
             desk.escape();
             desk.button(1, false);
         }},
    };
    for (const auto& c : cases) {
        const AreaCapture area = capture(c.gesture);
        EXPECT_EQ(area.file, std::nullopt) << c.name;
        EXPECT_EQ(area.unavailable, "") << c.name;
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // The frame drawn before Escape is gone from the screen.
    for (const QPoint corner : {QPoint(120, 110), QPoint(160, 140)})
        EXPECT_EQ(desk.pixel(corner.x(), corner.y()), 0x336699ul) << corner.x();
}

// A compositing manager while it lives, once it holds the compositor's
// selection.
class Compositor {
public:
    Compositor() : m_display(XOpenDisplay(nullptr)) {
        m_process.start("xcompmgr", QStringList());
        started = m_process.waitForStarted() && QTest::qWaitFor([this] { return runs(); }, 5000);
    }
    ~Compositor() {
        ChildProcesses::end(m_process);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !runs(); }, 5000));
        XCloseDisplay(m_display);
    }
    bool started = false;

private:
    bool runs() {
        return XGetSelectionOwner(m_display, XInternAtom(m_display, "_NET_WM_CM_S0", False)) != 0;
    }
    Display* m_display;
    QProcess m_process;
};

// The user sees the frame while dragging, whether a compositor paints the
// screen or not, also where the windows under it draw anew, and none of it
// comes into the picture or stays behind.
TEST_F(PortalAreaFallbackTest, TheFrameShowsWhileDraggingWithAndWithoutACompositor) {
    const unsigned long before = 0x336699, after = 0x993366;
    for (bool composited : {false, true}) {
        std::unique_ptr<Compositor> compositor;
        if (composited) {
            compositor = std::make_unique<Compositor>();
            ASSERT_TRUE(compositor->started);
        }
        // Whether something other than the square shows within 3 pixels of
        // each side of the frame from (120, 110) to (180, 150), away from its
        // corners.
        const auto frameShows = [&](unsigned long square) {
            const auto near = [&](int x, int y, bool across) {
                for (int d = -3; d <= 3; ++d)
                    if (desk.pixel(across ? x + d : x, across ? y : y + d) != square) return true;
                return false;
            };
            return near(150, 110, false) && near(150, 150, false) && near(120, 130, true) &&
                   near(180, 130, true);
        };
        bool shown = false, kept = false;
        const AreaCapture area = capture([&] {
            desk.moveTo(120, 110);
            desk.button(1, true);
            desk.moveTo(150, 130);
            desk.moveTo(180, 150);
            desk.sync();
            shown = QTest::qWaitFor([&] { return frameShows(before); }, 3000);
            desk.paint(after);
            // Once the new colour is on the screen, so is all of the square.
            EXPECT_TRUE(QTest::qWaitFor([&] { return desk.pixel(250, 220) == after; }, 3000));
            kept = frameShows(after);
            desk.button(1, false);
        });
        const char* how = composited ? "with a compositor" : "without a compositor";
        EXPECT_TRUE(shown) << how;
        EXPECT_TRUE(kept) << how;
        ASSERT_TRUE(area.file) << how;
        const QImage image(*area.file);
        ASSERT_EQ(image.size(), QSize(61, 41)) << how;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixelColor(x, y), QColor(0x99, 0x33, 0x66))
                    << x << "," << y << " " << how;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frameShows(after); }, 3000)) << how;
        desk.paint(before);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QTest>

#include "platform/linux/PortalScreenCapture.h"
#include "support/QtPrinters.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// Without a desktop portal on the bus, a colour is picked by a click on the
// screen: here a square of one colour shown by another client.
TEST(PortalColorFallbackTest, WithoutAPortalTheClickedPixelIsTheColour) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xC0FFEE;
    const Window square =
        XCreateWindow(display, DefaultRootWindow(display), 10, 10, 60, 60, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, square);
    XSync(display, False);

    PortalScreenCapture capture{QDBusConnection::sessionBus(), QDir::tempPath()};
    QObject context;
    std::optional<std::optional<QColor>> answer;
    capture.pickColor(&context, [&](std::optional<QColor> color) { answer = color; });
    // The pointer is taken once the bus has said there is no portal.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (answer) return true;
            XTestFakeMotionEvent(display, -1, 40, 40, CurrentTime);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XSync(display, False);
            return false;
        },
        10000));
    EXPECT_EQ(*answer, QColor(0xC0, 0xFF, 0xEE));
    XDestroyWindow(display, square);
    XCloseDisplay(display);
}

}  // namespace

/*
 * Picks colours from the X screen while a second client, on its own connection, shows a square of
 * known colour and fakes mouse clicks on it. A pick answers through its callback, so each test
 * clicks and then waits for the answer to be filled in. The checks cover the picked pixel,
 * cancelling, a second pick during the first, and a context destroyed before the click.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

#include "platform/linux/X11ColorPicker.h"
#include "support/QtPrinters.h"
#include "support/WaitFor.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// Another client: a square of one colour, and the mouse.
class Desk {
public:
    Desk() : m_display(XOpenDisplay(nullptr)) {
        XSetWindowAttributes attributes{};
        // Keeps a window manager from moving or framing the square, so its position holds.
        attributes.override_redirect = True;
        // Expected back as red 0x33, green 0x66, blue 0x99. The square covers 40 to 139 both ways,
        // so a click at 90, 90 lands inside it.
        attributes.background_pixel = 0x336699;
        m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), 40, 40, 100, 100, 0,
                                 CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(m_display, m_window);
        // Waits until the server has handled the mapping request, so that it comes before any
        // pick.
        XSync(m_display, False);
    }
    ~Desk() {
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    void click(int x, int y, unsigned button) {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        XSync(m_display, False);
    }

private:
    Display* m_display;
    Window m_window = 0;
};

struct Answer {
    bool answered = false;
    std::optional<QColor> color;
};

TEST(X11ColorPickerTest, TheLeftClickPicksThePixelAndAnotherButtonCancels) {
    Desk desk;
    QObject context;
    Answer first;
    X11ColorPicker::pick(&context, [&](std::optional<QColor> color) { first = {true, color}; });
    // One pick at a time.
    Answer second;
    X11ColorPicker::pick(&context, [&](std::optional<QColor> color) { second = {true, color}; });
    // Refused inside the call itself: no events are processed before this check, and the first
    // pick goes on.
    EXPECT_TRUE(second.answered);
    EXPECT_EQ(second.color, std::nullopt);

    desk.click(90, 90, 1);
    ASSERT_TRUE(waitFor([&] { return first.answered; }));
    EXPECT_EQ(first.color, QColor(0x33, 0x66, 0x99));

    Answer cancelled;
    X11ColorPicker::pick(&context, [&](std::optional<QColor> color) { cancelled = {true, color}; });
    desk.click(90, 90, 3);
    ASSERT_TRUE(waitFor([&] { return cancelled.answered; }));
    EXPECT_EQ(cancelled.color, std::nullopt);
}

TEST(X11ColorPickerTest, AContextGoneMeanwhileHearsNothing) {
    Desk desk;
    bool answered = false;
    {
        QObject context;
        X11ColorPicker::pick(&context, [&](std::optional<QColor>) { answered = true; });
    }
    desk.click(90, 90, 1);
    // The grab is given back: a new pick starts once the click is read.
    Answer next;
    QObject context;
    bool started = false;
    const QDeadlineTimer deadline(10000);
    while (!started && !deadline.hasExpired()) {
        next = {};
        X11ColorPicker::pick(&context, [&](std::optional<QColor> color) { next = {true, color}; });
        // A refused pick answers before the call returns, so no answer yet means this one is
        // running.
        started = !next.answered;
        if (!started) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_TRUE(started);
    desk.click(90, 90, 1);
    ASSERT_TRUE(waitFor([&] { return next.answered; }));
    EXPECT_EQ(next.color, QColor(0x33, 0x66, 0x99));
    EXPECT_FALSE(answered);
}

}  // namespace

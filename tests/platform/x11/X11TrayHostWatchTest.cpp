#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/linux/X11TrayHostWatch.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

namespace {

// A tray host as another client starts one: it takes the screen's tray
// selection and tells the root window (or, for `selection`, another one).
void startTray(const char* selection) {
    Display* display = XOpenDisplay(nullptr);
    const Window root = DefaultRootWindow(display);
    const Window tray = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom atom = XInternAtom(display, selection, False);
    XSetSelectionOwner(display, atom, tray, CurrentTime);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = root;
    event.xclient.message_type = XInternAtom(display, "MANAGER", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = long(atom);
    event.xclient.data.l[2] = long(tray);
    XSendEvent(display, root, False, StructureNotifyMask, &event);
    XSync(display, False);
    XDestroyWindow(display, tray);
    XCloseDisplay(display);
}

TEST(X11TrayHostWatchTest, ATrayTakingTheScreensSelectionIsHeardOthersAreNot) {
    X11TrayHostWatch watch;
    QSignalSpy started(&watch, &TrayHostWatch::hostStarted);
    startTray("_NET_SYSTEM_TRAY_S1");  // the other X screen's tray
    startTray("CLIPBOARD_MANAGER");
    startTray("_NET_SYSTEM_TRAY_S0");
    ASSERT_TRUE(started.wait(5000));
    EXPECT_EQ(started.count(), 1);
}

}  // namespace

/*
 * Finds the window that has the keyboard and hands the keyboard to another. Both ways prefer the
 * window manager's _NET_ACTIVE_WINDOW and turn to the X server's own input focus when that is not
 * to be had.
 */
#include "platform/linux/X11KeyboardFocus.h"

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

namespace X11KeyboardFocus {

Window holder(Display* display) {
    const Window root = DefaultRootWindow(display);
    const auto active = X11Connection::readCardinals(
        display, root, XInternAtom(display, "_NET_ACTIVE_WINDOW", False));
    // A property that is present decides even when it holds 0, which is returned as None.
    if (!active.empty()) return active.front();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // PointerRoot is a focus mode and not a window, so callers get None for it.
    return focus == PointerRoot ? None : focus;
}

namespace {

// The window that the root window names as the window manager's names
// itself too: one that ended leaves the root's property behind.
bool windowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto named = X11Connection::readCardinals(display, DefaultRootWindow(display), check);
    // Whole lists are compared, so the window must hold the same value as the root; a window that
    // is gone reads as empty and differs.
    return !named.empty() && X11Connection::readCardinals(display, named.front(), check) == named;
}

}  // namespace

void requestActive(Display* display, Window window, Window requester, unsigned long time) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = long(time);
    event.xclient.data.l[2] = long(requester);
    // Sent to the root window with the masks a window manager listens for, since the manager acts
    // on it and not the window itself.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

bool giveTo(Display* display, Window window, Window requester, unsigned long time) {
    if (window == None) return false;
    XWindowAttributes attributes{};
    // X refuses the focus to a window that is not viewable.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    if (windowManagerRuns(display)) {
        requestActive(display, window, requester, time);
    } else {
        XSetInputFocus(display, window, RevertToPointerRoot, time);
        XFlush(display);
    }
    // True means that the request went out, not that the focus has moved: a window manager may
    // decline.
    return true;
}

}  // namespace X11KeyboardFocus

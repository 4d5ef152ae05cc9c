#include "platform/linux/X11KeyboardFocus.h"

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

namespace X11KeyboardFocus {

Window holder(Display* display) {
    const Window root = DefaultRootWindow(display);
    const auto active = X11Connection::readCardinals(
        display, root, XInternAtom(display, "_NET_ACTIVE_WINDOW", False));
    if (!active.empty()) return active.front();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot ? None : focus;
}

void requestActive(Display* display, Window window, Window requester) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = long(requester);
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

bool giveTo(Display* display, Window window, Window requester) {
    if (window == None) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    const bool windowManager =
        !X11Connection::readCardinals(display, DefaultRootWindow(display),
                                      XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False))
             .empty();
    if (windowManager) {
        requestActive(display, window, requester);
    } else {
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XFlush(display);
    }
    return true;
}

}  // namespace X11KeyboardFocus

#pragma once

typedef struct _XDisplay Display;
typedef unsigned long Window;

// Which window has the keyboard and handing it to another, on any
// connection: the panels use the shared one, the key sender its own on the
// key-stroke thread.
namespace X11KeyboardFocus {

// The window manager's active window, or without a window manager the
// server's input focus; 0 for none.
Window holder(Display* display);
// Asks the window manager to make `window` the active one, as a pager asks:
// the user's own move, which no focus-stealing prevention holds back.
// `requester` is the window that asks, or 0; `time` the server's time of the
// user's action behind it, or 0 for now.
void requestActive(Display* display, Window window, Window requester, unsigned long time = 0);
// Gives the keyboard to `window` (through the window manager when there is
// one); false when it cannot take it: it closed or was minimised.
bool giveTo(Display* display, Window window, Window requester, unsigned long time = 0);

}  // namespace X11KeyboardFocus

/*
 * Feeds pointer and key events to the X server through the XTest extension, each press followed by
 * its release.
 */
#include "support/XTestPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "platform/linux/X11Connection.h"

void clickAt(QPoint point) {
    Display* display = X11Connection::shared()->display();
    XTestFakeMotionEvent(display, 0, point.x(), point.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    // Xlib buffers requests; without the flush the events could stay in this process.
    XFlush(display);
}

void pressKey(unsigned long keysym) {
    Display* display = X11Connection::shared()->display();
    // XTest takes key codes, so the keysym is looked up in the keyboard mapping.
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void typeText(const char* text) {
    for (const char* c = text; *c; ++c) pressKey(static_cast<unsigned long>(*c));
}

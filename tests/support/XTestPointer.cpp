#include "support/XTestPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "platform/linux/X11Connection.h"

void clickAt(QPoint point) {
    Display* display = X11Connection::shared()->display();
    XTestFakeMotionEvent(display, 0, point.x(), point.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

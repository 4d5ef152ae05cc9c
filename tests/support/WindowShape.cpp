/*
 * Asks the X server for the rectangles of a window's bounding shape and unites them into one
 * QRegion, which stays empty when the server returns no rectangles.
 */
#include "support/WindowShape.h"

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

QRegion boundingShape(const QWindow& window) {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(X11Connection::shared()->display(), window.winId(),
                                            ShapeBounding, &count, &ordering);
    QRegion region;
    for (int i = 0; i < count; ++i)
        region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    if (rects) XFree(rects);
    return region;
}

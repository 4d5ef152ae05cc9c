/*
 * Copies a rectangle of the root window into a QImage, pixel by pixel, spreading each colour
 * channel of the default visual over 0 to 255.
 */
#include "platform/linux/X11Pixels.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// One channel of a pixel by the visual's mask, scaled to 0…255.
int channel(unsigned long pixel, unsigned long mask) {
    // A zero mask has no lowest set bit, so the search below would never find one.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    // Mask 0x07E0 gives shift 5 and max 63: a field of 63 becomes 255, one of 32 becomes 129.
    // Multiplying before dividing keeps the precision.
    return int(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

QImage rootPixels(Display* display, Window root, const QRect& area) {
    if (area.isEmpty()) return {};
    XImage* image = XGetImage(display, root, area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image) return {};
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    QImage pixels(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            line[x] = qRgb(channel(pixel, visual->red_mask), channel(pixel, visual->green_mask),
                           channel(pixel, visual->blue_mask));
        }
    }
    XDestroyImage(image);
    return pixels;
}

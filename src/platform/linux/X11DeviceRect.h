#pragma once

// Include after the Qt headers: X11's macros clash with Qt names.
#include <X11/Xlib.h>

#include <QRect>
#include <cmath>

// X counts device pixels; Qt's window coordinates are device independent.
inline XRectangle toDeviceRect(const QRect& rect, qreal ratio) {
    XRectangle device{};
    device.x = short(std::lround(rect.x() * ratio));
    device.y = short(std::lround(rect.y() * ratio));
    device.width = static_cast<unsigned short>(std::lround(rect.width() * ratio));
    device.height = static_cast<unsigned short>(std::lround(rect.height() * ratio));
    return device;
}

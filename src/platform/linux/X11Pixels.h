#pragma once

#include <QImage>
#include <QRect>

typedef struct _XDisplay Display;
typedef unsigned long Window;

// What the screen shows in `area` of the root window (device pixels), read
// through the default visual's channel masks; a null image when the server
// cannot give it (an area off the screen).
QImage rootPixels(Display* display, Window root, const QRect& area);

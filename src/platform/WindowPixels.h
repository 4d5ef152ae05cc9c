#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <memory>
#include <utility>

class QWindow;

// The pixels one of the application's own windows shows, read and written
// between the frames its renderer draws: a small change drawn straight into
// the window costs only its pixels, where a frame of the renderer would draw
// and send the whole window again.
class WindowPixels {
public:
    virtual ~WindowPixels() = default;
    static std::unique_ptr<WindowPixels> createDefault();

    // Whether windows of this application can be read and written so.
    virtual bool isAvailable() const = 0;
    // What `window` shows in each of `rects` (device pixels, inside the
    // window), in the order asked, as premultiplied ARGB; empty when any of
    // them cannot be read (the window is not shown or went away).
    virtual QList<QImage> read(QWindow* window, const QList<QRect>& rects) = 0;
    // Draws each image into `window` with its top left at its point (device
    // pixels); false when the window cannot take them.
    virtual bool write(QWindow* window, const QList<std::pair<QPoint, QImage>>& images) = 0;
};

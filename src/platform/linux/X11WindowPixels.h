#pragma once

#include <QHash>
#include <QWindow>

#include "platform/WindowPixels.h"

struct xcb_connection_t;

// Reads and writes a window's pixels on Qt's own connection to the X
// server, the one its renderer sends frames on: a request sent after a frame
// sees that frame, whichever thread sent it.
class X11WindowPixels : public WindowPixels {
public:
    X11WindowPixels();

    bool isAvailable() const override { return m_connection != nullptr; }
    QList<QImage> read(QWindow* window, const QList<QRect>& rects) override;
    bool write(QWindow* window, const QList<std::pair<QPoint, QImage>>& images) override;

private:
    // The window's depth, 0 where it cannot be drawn into as 32-bit pixels;
    // asked of the server once per window.
    quint8 depthOf(QWindow* window);

    xcb_connection_t* m_connection = nullptr;
    QHash<WId, quint8> m_depths;
    size_t m_maxRequestBytes = 0;
};

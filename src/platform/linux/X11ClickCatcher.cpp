/*
 * Keeps an input-only X window in step with a Qt panel. Moves, resizes and visibility changes of
 * the panel, as well as both setters, lead to update, which works out the region from caught and
 * then either unmaps the window or places, shapes and maps it. The window is created when first
 * needed and then reused until the destructor.
 */
#include "platform/linux/X11ClickCatcher.h"

#include <QWindow>
#include <cmath>
#include <vector>

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include "platform/linux/X11DeviceRect.h"

X11ClickCatcher::X11ClickCatcher(QWindow* panel) : QObject(panel), m_panel(panel) {
    for (auto changed :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(panel, changed, this, &X11ClickCatcher::update);
    connect(panel, &QWindow::visibleChanged, this, &X11ClickCatcher::update);
}

X11ClickCatcher::~X11ClickCatcher() {
    X11Connection* x = X11Connection::shared();
    if (!x || !m_window) return;
    XDestroyWindow(x->display(), m_window);
    x->flush();
}

void X11ClickCatcher::setMouseArea(const QRect& area) {
    if (area == m_area) return;
    m_area = area;
    update();
}

void X11ClickCatcher::setDrawn(const std::optional<QRegion>& drawn) {
    if (drawn == m_drawn) return;
    m_drawn = drawn;
    update();
}

// A 200 by 40 area with the middle 100 columns drawn leaves two strips, each 50 wide. Nothing is
// caught while the panel is hidden or draws everything.
QRegion X11ClickCatcher::caught() const {
    if (!m_drawn || !m_panel->isVisible()) return {};
    return QRegion(m_area).subtracted(*m_drawn);
}

void X11ClickCatcher::update() {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    Display* display = x->display();
    const QRegion region = caught();
    if (region.isEmpty()) {
        if (m_mapped) XUnmapWindow(display, m_window);
        m_mapped = false;
        x->flush();
        return;
    }
    if (!m_window) {
        XSetWindowAttributes attributes{};
        // Keeps the window manager from placing or decorating the window.
        attributes.override_redirect = True;
        // Selected, so that the presses stop here instead of going on to the
        // root window, where a window manager may open its menu.
        attributes.event_mask = ButtonPressMask | ButtonReleaseMask;
        // An InputOnly window must have border width and depth 0, or the server refuses it.
        m_window = XCreateWindow(display, x->root(), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                 CWOverrideRedirect | CWEventMask, &attributes);
    }
    const qreal ratio = m_panel->devicePixelRatio();
    const XRectangle frame = toDeviceRect(m_panel->geometry(), ratio);
    // X rejects a window of zero width or height, hence the minimum of 1.
    XMoveResizeWindow(display, m_window, frame.x, frame.y, std::max<unsigned>(1, frame.width),
                      std::max<unsigned>(1, frame.height));
    std::vector<XRectangle> rects;
    // The region is in panel coordinates and the window starts at the panel's corner, so the
    // rectangles need no offset.
    for (const QRect& rect : region) rects.push_back(toDeviceRect(rect, ratio));
    // ShapeSet replaces the earlier input shape; clicks outside these rectangles pass through.
    XShapeCombineRectangles(display, m_window, ShapeInput, 0, 0, rects.data(), int(rects.size()),
                            ShapeSet, Unsorted);
    if (!m_mapped) XMapRaised(display, m_window);
    m_mapped = true;
    x->flush();
}

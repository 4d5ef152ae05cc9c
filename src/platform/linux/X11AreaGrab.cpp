#include "platform/linux/X11AreaGrab.h"

#include <QRect>
#include <algorithm>

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Pixels.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

namespace {

bool g_selecting = false;
constexpr int kSmallestSide = 2;
// Each side of the frame: a white line between two black ones, seen on light
// and dark pictures alike.
constexpr int kLine = 1;
constexpr int kBorder = 1;
constexpr int kThickness = kLine + 2 * kBorder;

}  // namespace

QString X11AreaGrab::select(QObject* context, Done done) {
    if (!X11Connection::shared())
        return tr("Brak portalu zrzutów ekranu i serwera X, w którym można zaznaczyć obszar");
    if (g_selecting) return tr("Zaznaczanie obszaru już trwa");
    auto* selection = new X11AreaGrab(context, std::move(done));
    if (!selection->grab()) {
        selection->m_done = {};
        selection->finish({});
        return tr("Inny program trzyma wskaźnik myszy");
    }
    return {};
}

X11AreaGrab::X11AreaGrab(QObject* context, Done done)
    : QObject(nullptr), m_context(context), m_done(std::move(done)) {
    g_selecting = true;
}

bool X11AreaGrab::grab() {
    X11Connection* x = X11Connection::shared();
    Display* display = x->display();
    const Window root = x->root();
    m_cursor = XCreateFontCursor(display, XC_crosshair);
    const int pointer =
        XGrabPointer(display, root, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, m_cursor, CurrentTime);
    if (pointer != GrabSuccess) return false;
    XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    // The frame is made of windows of its own above all others, not drawn on
    // the root window: a compositor paints over the root, and so does any
    // window drawing anew under the frame. They stand just outside the area,
    // so the picture never holds them, whenever a compositor takes them away.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
    attributes.border_pixel = BlackPixel(display, DefaultScreen(display));
    for (unsigned long& side : m_sides)
        side = XCreateWindow(display, root, 0, 0, 1, 1, kBorder, CopyFromParent, InputOutput,
                             CopyFromParent, CWOverrideRedirect | CWBackPixel | CWBorderPixel,
                             &attributes);
    x->flush();
    x->addListener(this, [this](const XEvent& event) {
        switch (event.type) {
            case ButtonPress:
                if (event.xbutton.button != Button1) return finish({});
                m_pressed = true;
                m_start = m_end = {event.xbutton.x_root, event.xbutton.y_root};
                placeFrame();
                for (unsigned long side : m_sides)
                    XMapRaised(X11Connection::shared()->display(), side);
                X11Connection::shared()->flush();
                return;
            case MotionNotify:
                if (!m_pressed) return;
                m_end = {event.xmotion.x_root, event.xmotion.y_root};
                placeFrame();
                return;
            case ButtonRelease: {
                if (!m_pressed || event.xbutton.button != Button1) return;
                m_pressed = false;
                m_end = {event.xbutton.x_root, event.xbutton.y_root};
                const QRect area = QRect(m_start, m_end).normalized();
                if (area.width() < kSmallestSide || area.height() < kSmallestSide)
                    return finish({});
                X11Connection* x = X11Connection::shared();
                for (unsigned long side : m_sides) XUnmapWindow(x->display(), side);
                // What lies inside the frame, now that it is gone.
                XSync(x->display(), False);
                return finish(rootPixels(x->display(), x->root(), area));
            }
            case KeyPress: {
                XKeyEvent key = event.xkey;
                if (XLookupKeysym(&key, 0) == XK_Escape) finish({});
                return;
            }
            default:
                return;
        }
    });
    return true;
}

void X11AreaGrab::placeFrame() {
    X11Connection* x = X11Connection::shared();
    const QRect area = QRect(m_start, m_end).normalized();
    // Outer rectangles of the sides, around the area; a window's size leaves
    // out its border.
    const int across = area.width() + 2 * kThickness;
    const QRect sides[] = {
        {area.left() - kThickness, area.top() - kThickness, across, kThickness},
        {area.left() - kThickness, area.bottom() + 1, across, kThickness},
        {area.left() - kThickness, area.top(), kThickness, area.height()},
        {area.right() + 1, area.top(), kThickness, area.height()},
    };
    for (size_t i = 0; i < m_sides.size(); ++i) {
        const QRect& side = sides[i];
        XMoveResizeWindow(x->display(), m_sides[i], side.x(), side.y(),
                          unsigned(std::max(1, side.width() - 2 * kBorder)),
                          unsigned(std::max(1, side.height() - 2 * kBorder)));
    }
    x->flush();
}

void X11AreaGrab::finish(QImage area) {
    if (X11Connection* x = X11Connection::shared()) {
        for (unsigned long side : m_sides)
            if (side) XDestroyWindow(x->display(), side);
        XUngrabPointer(x->display(), CurrentTime);
        XUngrabKeyboard(x->display(), CurrentTime);
        if (m_cursor) XFreeCursor(x->display(), m_cursor);
        x->flush();
    }
    m_pressed = false;
    g_selecting = false;
    // The answer goes out once, after the grab is given back.
    Done done = std::move(m_done);
    const bool asked = !m_context.isNull();
    deleteLater();
    if (asked && done) done(std::move(area));
}

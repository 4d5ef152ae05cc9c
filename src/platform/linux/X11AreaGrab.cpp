#include "platform/linux/X11AreaGrab.h"

#include <QRect>

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Pixels.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

namespace {

bool g_selecting = false;
constexpr int kSmallestSide = 2;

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
    // The frame is drawn over every window and drawn again to erase it.
    XGCValues values{};
    values.function = GXxor;
    values.foreground =
        WhitePixel(display, DefaultScreen(display)) ^ BlackPixel(display, DefaultScreen(display));
    values.subwindow_mode = IncludeInferiors;
    values.line_width = 1;
    m_gc = XCreateGC(display, root, GCFunction | GCForeground | GCSubwindowMode | GCLineWidth,
                     &values);
    x->flush();
    x->addListener(this, [this](const XEvent& event) {
        switch (event.type) {
            case ButtonPress:
                if (event.xbutton.button != Button1) return finish({});
                m_pressed = true;
                m_start = m_end = {event.xbutton.x_root, event.xbutton.y_root};
                drawFrame();
                return;
            case MotionNotify:
                if (!m_pressed) return;
                drawFrame();
                m_end = {event.xmotion.x_root, event.xmotion.y_root};
                drawFrame();
                return;
            case ButtonRelease: {
                if (!m_pressed || event.xbutton.button != Button1) return;
                drawFrame();
                m_pressed = false;
                m_end = {event.xbutton.x_root, event.xbutton.y_root};
                const QRect area = QRect(m_start, m_end).normalized();
                if (area.width() < kSmallestSide || area.height() < kSmallestSide)
                    return finish({});
                X11Connection* x = X11Connection::shared();
                // What lies under the frame, now that it is gone.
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

void X11AreaGrab::drawFrame() {
    X11Connection* x = X11Connection::shared();
    const QRect frame = QRect(m_start, m_end).normalized();
    XDrawRectangle(x->display(), x->root(), static_cast<GC>(m_gc), frame.x(), frame.y(),
                   unsigned(frame.width() - 1), unsigned(frame.height() - 1));
    x->flush();
}

void X11AreaGrab::finish(QImage area) {
    if (X11Connection* x = X11Connection::shared()) {
        if (m_pressed && area.isNull()) drawFrame();  // cancelled mid-drag
        XUngrabPointer(x->display(), CurrentTime);
        XUngrabKeyboard(x->display(), CurrentTime);
        if (m_cursor) XFreeCursor(x->display(), m_cursor);
        if (m_gc) XFreeGC(x->display(), static_cast<GC>(m_gc));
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

/*
 * Takes over pointer and keyboard until a click or Escape, then reports the colour found. pick
 * creates the picker, grab takes the input and registers a listener, and finish, where every
 * outcome ends, releases it all, answers and schedules the picker's deletion. g_picking is set by
 * the constructor and cleared by finish.
 */
#include "platform/linux/X11ColorPicker.h"

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Pixels.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

namespace {

bool g_picking = false;

// Reads a 1 by 1 image at root coordinates; a null image becomes no colour.
std::optional<QColor> pixelAt(Display* display, Window root, int x, int y) {
    const QImage pixel = rootPixels(display, root, QRect(x, y, 1, 1));
    if (pixel.isNull()) return std::nullopt;
    return pixel.pixelColor(0, 0);
}

}  // namespace

void X11ColorPicker::pick(QObject* context, Done done) {
    if (g_picking || !X11Connection::shared()) {
        done(std::nullopt);
        return;
    }
    auto* picker = new X11ColorPicker(context, std::move(done));
    // finish also cleans up after a failed grab: it frees the cursor, clears g_picking and answers
    // with none.
    if (!picker->grab()) picker->finish(std::nullopt);
}

X11ColorPicker::X11ColorPicker(QObject* context, Done done)
    : QObject(nullptr), m_context(context), m_done(std::move(done)) {
    g_picking = true;
}

bool X11ColorPicker::grab() {
    X11Connection* x = X11Connection::shared();
    Display* display = x->display();
    const Window root = x->root();
    m_cursor = XCreateFontCursor(display, XC_crosshair);
    const int pointer = XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync,
                                     GrabModeAsync, None, m_cursor, CurrentTime);
    // Happens, for example, when another client already holds the pointer.
    if (pointer != GrabSuccess) return false;
    XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    x->flush();
    x->addListener(this, [this, display, root](const XEvent& event) {
        if (event.type == ButtonPress) {
            if (event.xbutton.button != Button1) return finish(std::nullopt);
            return finish(pixelAt(display, root, event.xbutton.x_root, event.xbutton.y_root));
        }
        if (event.type == KeyPress) {
            // XLookupKeysym wants a non-const event, so it gets a copy.
            XKeyEvent key = event.xkey;
            if (XLookupKeysym(&key, 0) == XK_Escape) finish(std::nullopt);
        }
    });
    return true;
}

void X11ColorPicker::finish(std::optional<QColor> color) {
    if (X11Connection* x = X11Connection::shared()) {
        XUngrabPointer(x->display(), CurrentTime);
        XUngrabKeyboard(x->display(), CurrentTime);
        if (m_cursor) XFreeCursor(x->display(), m_cursor);
        x->flush();
    }
    // Cleared before the answer, so the callback may start another pick.
    g_picking = false;
    // The answer goes out once, after the grab is given back.
    Done done = std::move(m_done);
    const bool asked = !m_context.isNull();
    // finish can run inside this object's own listener, so deletion waits for the event loop.
    deleteLater();
    if (asked && done) done(color);
}

/*
 * Reads the pointer's position and the held buttons from the X server in one query, and falls back
 * to Qt when that query gives nothing. location() and pressedButtons() each query anew through
 * read(), so a caller that needs both from the same moment should use read().
 */
#include "platform/linux/X11Mouse.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

namespace {

struct PointerState {
    QPointF location;
    unsigned int mask = 0;
};

std::optional<PointerState> queryPointer() {
    X11Connection* x = X11Connection::shared();
    if (!x) return std::nullopt;
    Window rootReturn = 0, childReturn = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    // False also when the pointer is on another screen than this root window; the coordinates
    // would then mean nothing.
    if (!XQueryPointer(x->display(), x->root(), &rootReturn, &childReturn, &rootX, &rootY, &winX,
                       &winY, &mask))
        return std::nullopt;
    // X reports device pixels; Qt's global coordinates are device independent.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // With a ratio of 1.5, rootX 300 becomes 200; dividing by a qreal keeps fractions.
    return PointerState{QPointF(rootX / ratio, rootY / ratio), mask};
}

Qt::MouseButtons buttonsOf(unsigned int mask) {
    Qt::MouseButtons buttons;
    if (mask & Button1Mask) buttons |= Qt::LeftButton;
    if (mask & Button2Mask) buttons |= Qt::MiddleButton;
    if (mask & Button3Mask) buttons |= Qt::RightButton;
    return buttons;
}

}  // namespace

std::unique_ptr<Mouse> Mouse::createDefault() {
    return std::make_unique<X11Mouse>();
}

QPointF X11Mouse::location() const {
    return read().location;
}

Qt::MouseButtons X11Mouse::pressedButtons() const {
    return read().buttons;
}

Mouse::Reading X11Mouse::read() const {
    if (auto state = queryPointer()) return {state->location, buttonsOf(state->mask)};
    return {QCursor::pos(), QGuiApplication::mouseButtons()};
}

/*
 * Posts fake pointer motion and primary button events over an X connection of its own and reads
 * the pointer's place over the same one. Reading needs only the display, while moving and pressing
 * also need the extension, looked for once in the constructor.
 */
#include "platform/linux/XTestPointerSender.h"

#include <QThread>

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

std::unique_ptr<PointerSender> PointerSender::createDefault() {
    return std::make_unique<XTestPointerSender>();
}

XTestPointerSender::XTestPointerSender() : m_display(X11Connection::openDisplay()) {
    int event = 0, error = 0, major = 0, minor = 0;
    m_extension = m_display && XTestQueryExtension(m_display, &event, &error, &major, &minor);
}

XTestPointerSender::~XTestPointerSender() {
    if (m_display) XCloseDisplay(m_display);
}

std::optional<QPoint> XTestPointerSender::location() {
    if (!m_display) return std::nullopt;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    // False means that the pointer is on another screen than this root window, so the coordinates
    // would not count.
    if (!XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY,
                       &winX, &winY, &mask))
        return std::nullopt;
    return QPoint(rootX, rootY);
}

void XTestPointerSender::move(QPoint position) {
    if (!m_extension) return;
    // Screen -1 is the one the pointer is on now.
    XTestFakeMotionEvent(m_display, -1, position.x(), position.y(), CurrentTime);
    XFlush(m_display);
}

void XTestPointerSender::button(bool down) {
    if (!m_extension) return;
    XTestFakeButtonEvent(m_display, Button1, down ? True : False, CurrentTime);
    XFlush(m_display);
}

void XTestPointerSender::pause(double seconds) {
    QThread::usleep(static_cast<unsigned long>(seconds * 1e6));
}

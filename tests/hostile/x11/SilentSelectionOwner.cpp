/*
 * Takes CLIPBOARD over an X connection of its own and reads no events from it, so requests stay
 * unanswered until the destructor closes the connection.
 */
#include "hostile/x11/SilentSelectionOwner.h"

#include <X11/Xlib.h>

SilentSelectionOwner::SilentSelectionOwner() : m_display(XOpenDisplay(nullptr)) {
    if (!m_display) return;
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(m_display, XInternAtom(m_display, "CLIPBOARD", False), m_window,
                       CurrentTime);
    // Waits until the server has handled the requests above, so the ownership is settled when the
    // constructor returns.
    XSync(m_display, False);
}

SilentSelectionOwner::~SilentSelectionOwner() {
    if (m_display) XCloseDisplay(m_display);
}

bool SilentSelectionOwner::owns() const {
    return m_display &&
           XGetSelectionOwner(m_display, XInternAtom(m_display, "CLIPBOARD", False)) == m_window;
}

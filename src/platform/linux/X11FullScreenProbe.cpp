/*
 * Follows a chain of property reads on one connection: the root window names the active window,
 * and that window names its process and its states. Without a display, without an active window or
 * with a window of another process the answer is NoAnswer.
 */
#include "platform/linux/X11FullScreenProbe.h"

#include <algorithm>

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

std::unique_ptr<FullScreenProbe> FullScreenProbe::createDefault() {
    return std::make_unique<X11FullScreenProbe>();
}

X11FullScreenProbe::~X11FullScreenProbe() {
    if (m_display) XCloseDisplay(m_display);
}

FullScreenProbe::Answer X11FullScreenProbe::focusedWindowOf(qint64 pid) {
    // Opened by the first call and kept until the destructor; after a failure the next call tries
    // again.
    if (!m_display) m_display = X11Connection::openDisplay();
    if (!m_display) return Answer::NoAnswer;
    auto atom = [this](const char* name) { return XInternAtom(m_display, name, False); };
    const auto active = X11Connection::readCardinals(m_display, DefaultRootWindow(m_display),
                                                     atom("_NET_ACTIVE_WINDOW"));
    if (active.empty() || active.front() == 0) return Answer::NoAnswer;
    const Window window = active.front();
    XWindowAttributes attributes;
    // Only success matters here: a closed window would read as one without properties and pass for
    // Windowed.
    if (!XGetWindowAttributes(m_display, window, &attributes)) return Answer::NoAnswer;  // closed
    // The application in front may have changed since it was asked about.
    const auto owner = X11Connection::readCardinals(m_display, window, atom("_NET_WM_PID"));
    // A window that does not tell its process is taken as the right one.
    if (!owner.empty() && static_cast<qint64>(owner.front()) != pid) return Answer::NoAnswer;
    const auto state = X11Connection::readCardinals(m_display, window, atom("_NET_WM_STATE"));
    const bool fullScreen =
        std::find(state.begin(), state.end(), atom("_NET_WM_STATE_FULLSCREEN")) != state.end();
    return fullScreen ? Answer::FullScreen : Answer::Windowed;
}

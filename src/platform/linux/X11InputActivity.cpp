/*
 * Measures the time since the last key press and since the last input of any kind. For keys,
 * watchKeys opens a connection whose notifier calls readEvents, which notes the uptime that
 * secondsSinceKeyDown subtracts from. The time since any input is asked of the server over the
 * shared connection and needs no watch.
 */
#include "platform/linux/X11InputActivity.h"

#include <QSocketNotifier>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>

std::unique_ptr<InputActivity> InputActivity::createDefault() {
    return std::make_unique<X11InputActivity>();
}

X11InputActivity::~X11InputActivity() {
    close();
}

std::optional<double> X11InputActivity::secondsSinceKeyDown() const {
    // Ending the watch keeps the last time, so nullopt means that no press has been seen at all.
    if (!m_lastKeyDown) return std::nullopt;
    return Platform::get<Clock>().uptime() - *m_lastKeyDown;
}

std::optional<double> X11InputActivity::secondsSinceInput() const {
    X11Connection* x = X11Connection::shared();
    int event = 0, error = 0;
    if (!x || !XScreenSaverQueryExtension(x->display(), &event, &error)) return std::nullopt;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info) return std::nullopt;
    std::optional<double> idle;
    // The server counts milliseconds: 2500 becomes 2.5 seconds. A failed query leaves nullopt.
    if (XScreenSaverQueryInfo(x->display(), x->root(), info)) idle = info->idle / 1000.0;
    XFree(info);
    return idle;
}

void X11InputActivity::watchKeys(bool on) {
    if (on)
        open();
    else
        close();
}

void X11InputActivity::open() {
    if (m_keys) return;
    Display* display = X11Connection::openDisplay();
    if (!display) return;
    int opcode = 0, event = 0, error = 0;
    int major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success) {
        XCloseDisplay(display);
        return;
    }
    // Set only after the extension has answered, so a failed attempt leaves null and the next
    // watchKeys(true) tries again.
    m_keys = display;
    m_opcode = opcode;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XIEventMask mask{XIAllMasterDevices, int(sizeof(bits)), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // Without the flush the selection could stay in Xlib's buffer, and the notifier would wait for
    // events the server was never asked for.
    XFlush(display);
    m_notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11InputActivity::readEvents);
}

void X11InputActivity::close() {
    if (!m_keys) return;
    // The notifier goes before the connection, whose socket it watches.
    delete m_notifier;
    m_notifier = nullptr;
    XCloseDisplay(m_keys);
    m_keys = nullptr;
}

void X11InputActivity::readEvents() {
    bool pressed = false;
    // Read until empty: events already in Xlib's queue do not make the socket readable again.
    while (XPending(m_keys) > 0) {
        XEvent event;
        XNextEvent(m_keys, &event);
        // The event's data (the key) is never fetched: its arrival is all we keep.
        if (event.type == GenericEvent && event.xcookie.extension == m_opcode &&
            event.xcookie.evtype == XI_RawKeyPress)
            pressed = true;
    }
    // Presses read together share one time, taken from the clock that secondsSinceKeyDown uses and
    // not from the server's timestamps.
    if (pressed) m_lastKeyDown = Platform::get<Clock>().uptime();
}

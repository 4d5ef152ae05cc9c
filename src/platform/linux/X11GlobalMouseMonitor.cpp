#include "platform/linux/X11GlobalMouseMonitor.h"

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {

// Buttons 4 to 7 are the wheel and its tilt: no press of a button.
bool isWheel(int button) {
    return button >= 4 && button <= 7;
}

}  // namespace

std::unique_ptr<GlobalMouseMonitor> GlobalMouseMonitor::createDefault() {
    return std::make_unique<X11GlobalMouseMonitor>();
}

X11GlobalMouseMonitor::X11GlobalMouseMonitor() {
    X11Connection* x = X11Connection::shared();
    int opcode = 0, event = 0, error = 0;
    if (!x || !XQueryExtension(x->display(), "XInputExtension", &opcode, &event, &error)) return;
    // Raw events reach every client from version 2.1 on, grabs or not.
    int major = 2, minor = 2;
    if (XIQueryVersion(x->display(), &major, &minor) != Success) return;
    m_opcode = opcode;
    select(false);
    x->addListener(this, [this](const XEvent& event) { handle(event); });
}

void X11GlobalMouseMonitor::select(bool motion) {
    X11Connection* x = X11Connection::shared();
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    if (motion) XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, int(sizeof(bits)), bits};
    XISelectEvents(x->display(), x->root(), &mask, 1);
    x->flush();
}

void X11GlobalMouseMonitor::reportMotion(bool on) {
    if (isAvailable()) select(on);
}

void X11GlobalMouseMonitor::handle(const XEvent& event) {
    if (event.type != GenericEvent || event.xcookie.extension != m_opcode) return;
    if (event.xcookie.evtype == XI_RawMotion) {
        // Events already queued when the watch ended still arrive.
        if (reportsMotion()) emit mouseMoved();
        return;
    }
    if (event.xcookie.evtype != XI_RawButtonPress) return;
    Display* display = X11Connection::shared()->display();
    XGenericEventCookie cookie = event.xcookie;
    if (!XGetEventData(display, &cookie)) return;
    const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
    const int button = raw->detail;
    const quint64 time = raw->time;
    XFreeEventData(display, &cookie);
    if (!isWheel(button)) emit mouseDown(time);
}

/*
 * Turns a tray host's announcement on the default screen into hostStarted(). The constructor does
 * all the work: it selects structure events on the root window of the shared connection and
 * filters what its listener receives. Without a shared connection nothing is ever signalled.
 */
#include "platform/linux/X11TrayHostWatch.h"

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

std::unique_ptr<TrayHostWatch> TrayHostWatch::createDefault() {
    return std::make_unique<X11TrayHostWatch>();
}

X11TrayHostWatch::X11TrayHostWatch() {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    x->selectRootEvents(StructureNotifyMask);
    const Atom manager = x->atom("MANAGER");
    const Atom tray =
        x->atom(QString("_NET_SYSTEM_TRAY_S%1").arg(DefaultScreen(x->display())).toLatin1());
    x->addListener(this, [this, manager, tray](const XEvent& event) {
        // The second long of a MANAGER message names the selection taken, "_NET_SYSTEM_TRAY_S0" on
        // screen 0.
        if (event.type == ClientMessage && event.xclient.message_type == manager &&
            Atom(event.xclient.data.l[1]) == tray)
            emit hostStarted();
    });
}

/*
 * Finds a process's windows by matching _NET_WM_PID over the window manager's client list, and
 * asks for one of them to become active. activate() takes its candidates from windowsOf() and
 * ranks them by the separate stacking list. Both work on the connection passed in.
 */
#include "platform/linux/X11ProcessWindows.h"

#include <algorithm>

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11KeyboardFocus.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

namespace X11ProcessWindows {

std::optional<QList<AppWindow>> windowsOf(Display* display, qint64 pid) {
    // A null display gives nullopt, a process without windows an empty list; activate() treats
    // both as nothing to activate.
    if (!display) return std::nullopt;
    const Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom normal = XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    QList<AppWindow> windows;
    for (Window window : X11Connection::readCardinals(
             display, root, XInternAtom(display, "_NET_CLIENT_LIST", False))) {
        const auto owner = X11Connection::readCardinals(display, window, pidAtom);
        if (owner.empty() || static_cast<qint64>(owner.front()) != pid) continue;
        // A window that names no type is taken for a normal one.
        const auto types = X11Connection::readCardinals(display, window, typeAtom);
        const bool standard =
            types.empty() || std::find(types.begin(), types.end(), normal) != types.end();
        windows.append({window, standard ? AppWindow::Type::Standard : AppWindow::Type::Other});
    }
    return windows;
}

bool activate(Display* display, qint64 pid) {
    const auto windows = windowsOf(display, pid);
    if (!windows || windows->isEmpty()) return false;
    const Window root = DefaultRootWindow(display);
    const auto stacking = X11Connection::readCardinals(
        display, root, XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False));
    Window target = 0;
    bool targetStandard = false;
    for (Window window : stacking) {
        const auto it = std::find_if(windows->begin(), windows->end(),
                                     [window](const AppWindow& w) { return w.id == window; });
        if (it == windows->end()) continue;
        const bool standard = it->type == AppWindow::Type::Standard;
        // The stacking list runs from bottom to top, so a later match lies higher. Any window
        // replaces the target until a standard one is found, after that only another standard one:
        // dialog, normal, dialog picks the normal window, and two dialogs alone pick the upper.
        if (!targetStandard || standard) {
            target = window;
            targetStandard = standard;
        }
    }
    // The process has windows, but the stacking list named none of them: the first in client list
    // order is taken.
    if (!target) target = windows->front().id;
    X11KeyboardFocus::requestActive(display, target, None);
    // True means the request was made, not that the window has become active.
    return true;
}

}  // namespace X11ProcessWindows

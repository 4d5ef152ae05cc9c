/*
 * Tells whether a process has a menu open by walking the root window's direct children. A child
 * counts when its type is one of the two menu types, its _NET_WM_PID equals the given pid and it
 * is viewable; the first such child ends the search.
 */
#include "platform/linux/X11MenuBarItems.h"

#include <algorithm>

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

std::unique_ptr<MenuBarItems> MenuBarItems::createDefault() {
    return std::make_unique<X11MenuBarItems>();
}

bool X11MenuBarItems::hasOpenMenu(qint64 pid) {
    X11Connection* x = X11Connection::shared();
    if (!x || pid <= 0) return false;
    Display* display = x->display();
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, x->root(), &root, &parent, &children, &count)) return false;
    // Menus are override-redirect windows: children of the root, never framed.
    const Atom type = x->atom("_NET_WM_WINDOW_TYPE");
    const Atom popup = x->atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    const Atom dropdown = x->atom("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
    const Atom pidAtom = x->atom("_NET_WM_PID");
    bool open = false;
    for (unsigned int i = 0; i < count && !open; ++i) {
        const auto types = x->cardinalProperty(children[i], type);
        const bool isMenu = std::any_of(types.begin(), types.end(), [&](unsigned long t) {
            return t == popup || t == dropdown;
        });
        if (!isMenu) continue;
        // A menu that names no process cannot be matched to the pid and is passed over.
        const auto owner = x->cardinalProperty(children[i], pidAtom);
        if (owner.empty() || qint64(owner.front()) != pid) continue;
        XWindowAttributes attributes{};
        // The map state decides, since a menu window can exist while unmapped. If the attributes
        // cannot be read, the window counts as not open.
        open = XGetWindowAttributes(display, children[i], &attributes) &&
               attributes.map_state == IsViewable;
    }
    if (children) XFree(children);
    return open;
}

/*
 * Walks the X server's window tree with XQueryTree, which lists siblings bottom first, so a later
 * place in the root's child list means higher on the screen. isAbove climbs from both windows to
 * children of the root and compares their places in one snapshot.
 */
#include "support/WindowStacking.h"

#include <algorithm>

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

namespace WindowStacking {

std::vector<unsigned long> order() {
    X11Connection* x = X11Connection::shared();
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(x->display(), x->root(), &root, &parent, &children, &count);
    std::vector<unsigned long> windows(children, children + count);
    if (children) XFree(children);
    return windows;
}

unsigned long topLevelOf(unsigned long window) {
    Display* display = X11Connection::shared()->display();
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root) return window;
        // A framed window takes two rounds: up to its frame, whose parent is then the root.
        window = parent;
    }
}

bool isAbove(unsigned long upper, unsigned long lower) {
    const auto windows = order();
    const auto upperAt = std::find(windows.begin(), windows.end(), topLevelOf(upper));
    const auto lowerAt = std::find(windows.begin(), windows.end(), topLevelOf(lower));
    // A window that is gone resolves to 0, which is not in the list, so the answer is false.
    return upperAt != windows.end() && lowerAt != windows.end() && upperAt > lowerAt;
}

}  // namespace WindowStacking

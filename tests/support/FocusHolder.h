#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <QPoint>
#include <QString>
#include <vector>

#include "platform/linux/X11Connection.h"
#include "support/WaitFor.h"

// Another application's window on a connection of its own: the window the
// user types into before and after Brimlet takes the keyboard. It counts
// the characters that reach it.
class FocusHolder {
public:
    explicit FocusHolder(int x) {
        m_display = XOpenDisplay(nullptr);
        if (!m_display) return;
        const Window root = DefaultRootWindow(m_display);
        window = XCreateSimpleWindow(m_display, root, x, 450, 300, 200, 0, 0, 0xffffff);
        XSelectInput(m_display, window, KeyPressMask);
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(m_display, window, &hints);
        XStoreName(m_display, window, "Film.kdenlive - Kdenlive");
        // Named as another program's window: a window manager that tells
        // programs apart by their windows' process and class must not take
        // it for one of ours.
        XClassHint names{const_cast<char*>("kdenlive"), const_cast<char*>("kdenlive")};
        XSetClassHint(m_display, window, &names);
        const unsigned long pid = static_cast<unsigned long>(getppid());
        XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_PID", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
        XMapWindow(m_display, window);
        XFlush(m_display);
    }
    ~FocusHolder() {
        if (m_display) XCloseDisplay(m_display);
    }
    FocusHolder(const FocusHolder&) = delete;
    FocusHolder& operator=(const FocusHolder&) = delete;

    // The window manager gives it the keyboard, as a click on it would. It
    // is asked once, for the window it shows: a request left over would
    // take the keyboard back from the notch later on.
    bool activate() {
        if (!waitFor([this] {
                XWindowAttributes attributes{};
                XGetWindowAttributes(m_display, window, &attributes);
                return attributes.map_state == IsViewable;
            }))
            return false;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(m_display);
        return waitFor([this] { return hasKeyboard(); });
    }

    bool hasKeyboard() const {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        return focus == window;
    }

    // Where the window manager placed it: the middle of it, on the screen.
    QPoint centre() const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_display, window, &attributes);
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), attributes.width / 2,
                              attributes.height / 2, &x, &y, &child);
        return {x, y};
    }

    // What the window manager names as the active window.
    bool isActiveWindow() const {
        return X11Connection::readCardinals(m_display, DefaultRootWindow(m_display),
                                            XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False)) ==
               std::vector<unsigned long>{window};
    }

    // The characters that have reached it.
    QString typed() {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != KeyPress) continue;
            char text[8] = {};
            KeySym sym = 0;
            const int n = XLookupString(&event.xkey, text, sizeof text, &sym, nullptr);
            m_typed += QString::fromLatin1(text, n);
        }
        return m_typed;
    }

    Window window = 0;

private:
    Display* m_display = nullptr;
    QString m_typed;
};

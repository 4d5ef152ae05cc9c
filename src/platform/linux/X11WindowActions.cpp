/*
 * Marks a window so that window managers offer only moving and closing it. The window is created
 * first, then given a type chosen by the name of the running window manager, and last its Motif
 * hints are replaced. The helpers at the top look up atoms and read properties, each waiting for
 * the server's reply.
 */
#include "platform/linux/X11WindowActions.h"

#include <QtGui/qguiapplication_platform.h>
#include <QtGui/qpa/qplatformwindow_p.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The Motif window manager hints: which fields count, the functions the
// window manager may offer and the decorations it draws.
constexpr uint32_t kMotifFunctions = 1u << 0;
constexpr uint32_t kMotifDecorations = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kFunctionClose = 1u << 5;
constexpr uint32_t kDecorationBorder = 1u << 1;
constexpr uint32_t kDecorationTitle = 1u << 3;

// Longest window manager name read.
constexpr uint32_t kNameWords = 16;

// The atom is created if the server does not know it yet, so XCB_ATOM_NONE means that the request
// itself failed.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The value of a window property, at most `words` 32-bit words of it.
QByteArray property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                    xcb_atom_t type, uint32_t words) {
    // A property that is missing or of another type gives an empty value, not a failed reply, so
    // callers check the size of what they get.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, words), nullptr);
    if (!reply) return {};
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

// The name the running window manager gives itself, empty without one.
QByteArray windowManagerName(xcb_connection_t* connection, xcb_window_t root) {
    // The root window's property holds the id of a small window the manager keeps, and the name is
    // read from that one. Anything but exactly one id counts as no window manager.
    const QByteArray check = property(
        connection, root, internAtom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    if (check.size() != sizeof(xcb_window_t)) return {};
    xcb_window_t manager = 0;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return property(connection, manager, internAtom(connection, "_NET_WM_NAME"),
                    internAtom(connection, "UTF8_STRING"), kNameWords);
}

}  // namespace

std::unique_ptr<WindowActions> WindowActions::createDefault() {
    return std::make_unique<X11WindowActions>();
}

void X11WindowActions::allowOnlyMoveAndClose(QWindow* window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    // The platform window has to exist before its native interface and its id can be used below.
    window->create();
    using XcbWindow = QNativeInterface::Private::QXcbWindow;
    auto* xcbWindow = window->nativeInterface<XcbWindow>();
    if (!xcbWindow) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // With no window manager name to compare, the window becomes a utility.
    xcbWindow->setWindowType(windowManagerName(connection, root) == "Openbox" ? XcbWindow::Toolbar
                                                                              : XcbWindow::Utility);
    const xcb_atom_t hints = internAtom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE) return;
    // The words are flags, functions, decorations, input mode and status. Here they are 3, 36 (4
    // for move, 32 for close) and 10 (2 for border, 8 for title); the last two stay 0, as no flag
    // declares them.
    const uint32_t motif[5] = {kMotifFunctions | kMotifDecorations, kFunctionMove | kFunctionClose,
                               kDecorationBorder | kDecorationTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), hints,
                        hints, 32, 5, motif);
    // xcb only queues the change; without the flush it could sit in the buffer until something
    // else sends it.
    xcb_flush(connection);
}

/*
 * Tries the X display by opening a connection and closing it again, and answers with a message for
 * the user, or with nullopt when nothing stands in the way.
 */
#include "platform/DisplayServer.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

std::optional<QString> DisplayServer::problem() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // An unset platform is taken for X11; another one, such as "offscreen", needs no display.
    if (!platform.isEmpty() && !platform.startsWith("xcb")) return std::nullopt;
    const QString name = qEnvironmentVariable("DISPLAY");
    if (name.isEmpty())
        return QString("Brimlet potrzebuje ekranu X11, a zmienna DISPLAY nie jest ustawiona.");
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return QString(
                   "Brimlet potrzebuje ekranu X11, a ekran „%1” (zmienna DISPLAY) jest "
                   "nieosiągalny.")
            .arg(name);
    XCloseDisplay(display);
    return std::nullopt;
}

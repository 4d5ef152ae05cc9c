#pragma once

#include <memory>

class QWindow;

// What the window manager offers to do with one of the application's own
// windows, beyond what Qt's window flags ask: window managers read those
// flags each their own way, and some offer to minimise or maximise a window
// the flags leave without those buttons.
class WindowActions {
public:
    virtual ~WindowActions() = default;
    static std::unique_ptr<WindowActions> createDefault();

    // The window manager offers only to move and to close `window`: no
    // resize, maximise or minimise, neither as a button nor in its menu.
    // Called before the window is first shown.
    virtual void allowOnlyMoveAndClose(QWindow* window) = 0;
};

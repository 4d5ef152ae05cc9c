#pragma once

#include <QList>
#include <optional>

#include "platform/Workspace.h"

typedef struct _XDisplay Display;

// The windows of one process as the window manager lists them, and asking
// it to bring one of them forward, on any connection: the workspace uses the
// shared one, the key sender its own on the key-stroke thread.
namespace X11ProcessWindows {

// In the window manager's order; none when the window list cannot be read.
std::optional<QList<AppWindow>> windowsOf(Display* display, qint64 pid);
// Asks for the topmost standard window of the process, else its topmost
// window, to become the active one. False when the process has no window.
bool activate(Display* display, qint64 pid);

}  // namespace X11ProcessWindows

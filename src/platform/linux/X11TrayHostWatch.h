#pragma once

#include "platform/TrayHostWatch.h"

// A tray host announces itself with a MANAGER message on the root window
// when it takes the screen's "_NET_SYSTEM_TRAY_S<n>" selection; hosts of
// StatusNotifierItems on X11 take it too (through their XEmbed bridges).
class X11TrayHostWatch : public TrayHostWatch {
    Q_OBJECT
public:
    X11TrayHostWatch();
};

#pragma once

#include "platform/FullScreenProbe.h"

typedef struct _XDisplay Display;

// The active window (_NET_ACTIVE_WINDOW) of the application and whether its
// _NET_WM_STATE holds _NET_WM_STATE_FULLSCREEN. Reads on an X connection of
// its own, opened on the calling worker thread, never on the main thread's.
class X11FullScreenProbe : public FullScreenProbe {
public:
    ~X11FullScreenProbe() override;
    Answer focusedWindowOf(qint64 pid) override;

private:
    Display* m_display = nullptr;
};

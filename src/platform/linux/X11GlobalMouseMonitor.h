#pragma once

#include "platform/GlobalMouseMonitor.h"

typedef union _XEvent XEvent;

// Raw button presses of XInput 2 on the root window: they reach us whatever
// window is under the pointer and whoever holds a grab.
class X11GlobalMouseMonitor : public GlobalMouseMonitor {
    Q_OBJECT
public:
    X11GlobalMouseMonitor();
    bool isAvailable() const override { return m_opcode != 0; }

private:
    void handle(const XEvent& event);

    int m_opcode = 0;
};

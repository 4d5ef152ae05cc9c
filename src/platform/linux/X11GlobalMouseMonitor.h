#pragma once

#include "platform/GlobalMouseMonitor.h"

typedef union _XEvent XEvent;

// Raw button presses and, while watched, raw motion of XInput 2 on the root
// window: they reach us whatever window is under the pointer and whoever
// holds a grab.
class X11GlobalMouseMonitor : public GlobalMouseMonitor {
    Q_OBJECT
public:
    X11GlobalMouseMonitor();
    bool isAvailable() const override { return m_opcode != 0; }

protected:
    void reportMotion(bool on) override;

private:
    // One mask per window and client: the presses and the motion are
    // selected together.
    void select(bool motion);
    void handle(const XEvent& event);

    int m_opcode = 0;
};

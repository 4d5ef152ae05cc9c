#pragma once

#include "platform/MediaKeys.h"

// Records what is taken; `press` plays a key the way the desktop would
// deliver a taken one.
class FakeMediaKeys : public MediaKeys {
    Q_OBJECT
public:
    bool grab(bool brightness) override {
        if (refuse) return false;
        grabbed = true;
        brightnessGrabbed = brightness;
        return true;
    }
    void release() override { grabbed = brightnessGrabbed = false; }

    void press(Key key, Qt::KeyboardModifiers modifiers = {}) { emit pressed(key, modifiers); }

    bool refuse = false;  // no display
    bool grabbed = false;
    bool brightnessGrabbed = false;
};

#pragma once

#include "platform/MediaKeys.h"

// Records what is taken; `press` plays a key the way the desktop would
// deliver a taken one.
class FakeMediaKeys : public MediaKeys {
    Q_OBJECT
public:
    bool grab(bool brightness) override {
        if (refuse || !held.isEmpty()) return false;
        grabbed = true;
        brightnessGrabbed = brightness;
        return true;
    }
    void release() override { grabbed = brightnessGrabbed = false; }
    QList<Key> heldElsewhere() const override { return held; }

    void press(Key key, Qt::KeyboardModifiers modifiers = {}) { emit pressed(key, modifiers); }

    bool refuse = false;  // no display
    QList<Key> held;      // every key held by another program
    bool grabbed = false;
    bool brightnessGrabbed = false;
};

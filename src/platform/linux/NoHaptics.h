#pragma once

#include "platform/Haptics.h"

// Linux offers no force-feedback trackpads to applications: nothing plays.
class NoHaptics : public Haptics {
public:
    bool isAvailable() const override { return false; }
    void perform(Pattern) override {}
};

#pragma once

#include "platform/ReduceMotion.h"

// A reduce-motion switch that tests turn by hand.
class FakeReduceMotion : public ReduceMotion {
public:
    bool isAvailable() const override { return true; }
    bool isOn() const override { return m_on; }

    void set(bool on) {
        if (on == m_on) return;
        m_on = on;
        emit changed();
    }

private:
    bool m_on = false;
};

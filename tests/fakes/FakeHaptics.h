/*
 * Patterns are kept in the order played, and are recorded even while `available` is false.
 */
#pragma once

#include <QList>

#include "platform/Haptics.h"

// Records every pattern played.
class FakeHaptics : public Haptics {
public:
    bool isAvailable() const override { return available; }
    void perform(Pattern pattern) override { performed << pattern; }

    QList<Pattern> performed;
    bool available = true;
};

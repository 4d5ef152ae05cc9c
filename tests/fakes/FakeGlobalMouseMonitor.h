#pragma once

#include "platform/GlobalMouseMonitor.h"

class FakeGlobalMouseMonitor : public GlobalMouseMonitor {
    Q_OBJECT
public:
    bool isAvailable() const override { return true; }
    // A press in another application.
    void click() { emit mouseDown(); }
};

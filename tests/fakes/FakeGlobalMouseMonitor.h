#pragma once

#include "platform/GlobalMouseMonitor.h"

class FakeGlobalMouseMonitor : public GlobalMouseMonitor {
    Q_OBJECT
public:
    bool isAvailable() const override { return true; }
    // A press in another application.
    void click() { emit mouseDown(); }
    // The pointer moved; reported only while watched, as the server does.
    void move() {
        if (m_reporting) emit mouseMoved();
    }

protected:
    void reportMotion(bool on) override { m_reporting = on; }

private:
    bool m_reporting = false;
};

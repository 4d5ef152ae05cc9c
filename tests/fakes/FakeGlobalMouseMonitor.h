#pragma once

#include "platform/GlobalMouseMonitor.h"

class FakeGlobalMouseMonitor : public GlobalMouseMonitor {
    Q_OBJECT
public:
    bool isAvailable() const override { return true; }
    // A press in another application, or one with the time stamp of a press
    // that a window of ours saw.
    void click(quint64 time = 0) { emit mouseDown(time); }
    // The pointer moved; reported only while watched, as the server does.
    void move() {
        if (m_reporting) emit mouseMoved();
    }

protected:
    void reportMotion(bool on) override { m_reporting = on; }

private:
    bool m_reporting = false;
};

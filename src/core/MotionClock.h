#pragma once

#include <QObject>

class PlatformTimer;

// The one frame clock of the slowly moving decorations (theme motion, the
// liquid gauges). It ticks 24 times a second, only while some visible
// decoration moves (users retain and release it), so nothing runs otherwise;
// a frame per screen refresh would cost twice the drawing for motion this
// slow without a visible gain.
class MotionClock : public QObject {
    Q_OBJECT
public:
    static MotionClock& shared();

    void retain();
    void release();
    bool isRunning() const { return m_users > 0; }

    // Seconds on the platform's monotonic clock: the time of the frame.
    static double now();

signals:
    void frame();

private:
    friend class ServiceRegistry;
    MotionClock() = default;

    PlatformTimer* m_timer = nullptr;
    int m_users = 0;
};

// One user's hold on the shared motion clock, let go at the latest when the
// hold ends.
class MotionClockHold {
public:
    MotionClockHold() = default;
    MotionClockHold(const MotionClockHold&) = delete;
    MotionClockHold& operator=(const MotionClockHold&) = delete;
    ~MotionClockHold() { set(false); }

    // Takes or lets go of the clock; whether that changed anything.
    bool set(bool held);
    bool held() const { return m_held; }

private:
    bool m_held = false;
};

#pragma once

#include <QObject>
#include <memory>

// The one frame clock of the moving theme decorations. It ticks with the
// animation driver, once per frame, only while some visible decoration moves
// (users retain and release it), so nothing runs per frame otherwise.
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
    MotionClock();
    ~MotionClock() override;
    class Ticker;

    std::unique_ptr<Ticker> m_ticker;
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

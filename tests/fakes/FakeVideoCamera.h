#pragma once

#include <atomic>

#include "platform/VideoCamera.h"

// A camera the test starts and feeds by hand: `start` and `stop` are
// counted (the stops readable from the frame queue too); `run` reports the
// camera started; `deliver` hands a frame over; `fail` reports a failure.
class FakeVideoCamera : public VideoCamera {
    Q_OBJECT
public:
    bool accessDenied() const override { return denied; }
    void start() override { ++starts; }
    void stop() override { ++stops; }

    void run() { emit started(); }
    void deliver(const QImage& picture) { deliver(CameraFrame(picture)); }
    void deliver(const CameraFrame& frame) { emit frameArrived(frame); }
    void fail() { emit failed(); }

    bool denied = false;
    int starts = 0;
    std::atomic<int> stops = 0;
};

#pragma once

#include "platform/VideoCamera.h"

// A camera the test starts and feeds by hand: `start` and `stop` are
// counted; `run` reports the camera started; `deliver` hands a frame over.
class FakeVideoCamera : public VideoCamera {
    Q_OBJECT
public:
    bool accessDenied() const override { return denied; }
    void start() override { ++starts; }
    void stop() override { ++stops; }

    void run() { emit started(); }
    void deliver(const QImage& picture) { emit frameArrived(CameraFrame(picture)); }

    bool denied = false;
    int starts = 0;
    int stops = 0;
};

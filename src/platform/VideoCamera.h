#pragma once

#include <QObject>
#include <memory>

#include "platform/CameraFrame.h"

// The machine's default video camera, opened at 640 × 480. Starting and
// stopping return at once and take effect in order; `started` comes later,
// on the main thread, once the camera runs, and never while there is no
// camera or it cannot be opened (a camera that appears while one is wanted
// starts then). Frames arrive one at a time on the main thread while the
// camera runs, each held in memory of its own: a frame may outlive the
// capture. Frames that come while one is being handed over are dropped,
// never queued. `failed` comes, on the main thread, when the camera cannot
// run or stops by itself (unplugged, taken, its stream ended); it stays off
// until it is started again.
class VideoCamera : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<VideoCamera> createDefault();

    // The user may not use the default camera (its device is closed to them).
    virtual bool accessDenied() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void started();
    void frameArrived(const CameraFrame& frame);
    void failed();
};

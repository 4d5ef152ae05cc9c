#pragma once

#include <QObject>
#include <memory>

#include "platform/CameraFrame.h"

// The machine's default video camera, opened at 640 × 480. Starting and
// stopping are carried out in order off the main thread; `started` comes
// back on the main thread once the camera runs, and never when there is no
// camera or it cannot be opened (a later start tries again). Frames arrive
// on the main thread while the camera runs; a frame that comes while the
// last one is still being handed over is dropped, never queued.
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
};

#pragma once

#include <QThread>
#include <atomic>

#include "platform/VideoCamera.h"

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The default camera through Qt Multimedia. The capture objects live on a
// thread of their own ("brimlet.camera"), where opening and closing the
// device may block; frames are handed to the main thread one at a time.
class QtVideoCamera : public VideoCamera {
    Q_OBJECT
public:
    QtVideoCamera();
    ~QtVideoCamera() override;

    bool accessDenied() const override;
    void start() override;
    void stop() override;

private:
    // Lives on the camera thread.
    class Capture;

    QThread m_thread;
    Capture* m_capture = nullptr;
};

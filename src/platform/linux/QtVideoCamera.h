#pragma once

#include <memory>

#include "platform/VideoCamera.h"

class QCamera;
class QMediaCaptureSession;
class QMediaDevices;
class QVideoFrame;
class QVideoSink;

// The default camera through Qt Multimedia. The capture objects live on the
// main thread, where the capture hands each frame over; the frame is copied
// there into memory of our own before it goes on, since the capture's
// buffers go back to the camera once the hand-over ends. Starting and
// stopping return at once: the capture does its blocking work on threads of
// its own.
class QtVideoCamera : public VideoCamera {
    Q_OBJECT
public:
    QtVideoCamera();
    ~QtVideoCamera() override;

    bool accessDenied() const override;
    void start() override;
    void stop() override;

private:
    // Sets the capture up for the default camera; false without one.
    bool open();
    void deliver(const QVideoFrame& frame);

    std::unique_ptr<QMediaDevices> m_devices;
    bool m_wanted = false;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
};

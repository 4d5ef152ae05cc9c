#pragma once

#include <memory>

#include "platform/VideoCamera.h"

typedef struct _GstDeviceMonitor GstDeviceMonitor;
typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

// The default camera through a GStreamer pipeline of our own: the camera's
// source (PipeWire's, else Video4Linux's), decoded where it sends JPEG
// pictures, converted to 32-bit pixels and pulled from an app sink on
// GStreamer's streaming thread. One frame at a time goes to the main
// thread; the pixels are copied once, inside the pipeline, and the frame
// keeps its buffer for as long as it lives. Every start builds a new
// pipeline; state changes run in order on a thread of their own, so the
// main thread never waits for the camera, not even when it goes away (it
// waits a bounded time, then leaves the pipeline behind).
class GstVideoCamera : public VideoCamera {
    Q_OBJECT
public:
    GstVideoCamera();
    ~GstVideoCamera() override;

    bool accessDenied() const override;
    void start() override;
    void stop() override;

    // Public for the back end's own helpers only.
    class Handover;

private:
    class Capture;
    class StateThread;

    // Starts a capture of the first camera listed; false without one.
    bool open();
    // Lists cameras until one appears while one is wanted.
    void watchForCameras();
    void stopWatching();
    void handleMonitor(GstMessage* message);
    void handleFailure(Capture* capture, const QString& why);
    void endCapture();

    std::shared_ptr<StateThread> m_states;
    // The capture under way; a child, deleted later once ended.
    Capture* m_capture = nullptr;
    GstDeviceMonitor* m_monitor = nullptr;
    std::shared_ptr<Handover> m_monitorHandover;
    bool m_watching = false;
    bool m_wanted = false;
};

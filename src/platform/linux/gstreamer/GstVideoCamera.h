#pragma once

#include <memory>

#include "platform/VideoCamera.h"

typedef struct _GstElement GstElement;

// The default camera through a GStreamer pipeline of our own: the camera's
// source (PipeWire's, else Video4Linux's), decoded where it sends JPEG
// pictures, converted to 32-bit pixels and pulled from an app sink on
// GStreamer's streaming thread. One frame at a time goes to the main
// thread; the pixels are copied once, inside the pipeline, and the frame
// keeps its buffer for as long as it lives. Every start builds a new
// pipeline; state changes and looks for cameras run in order on a thread
// of their own, so the main thread never waits for the camera, not even
// when it goes away (it waits a bounded time, then leaves the pipeline
// behind).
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
    class Finder;
    class Worker;

    // Looks for a camera unless wanted no more, running or looked for.
    void lookAgain();
    // Looks for a camera on the worker; `watch` first has the finder tell
    // of cameras that come.
    void lookForCamera(bool watch);
    // A look's result, null without a camera: starts a capture of it if
    // still wanted, else waits for a camera to come.
    void cameraFound(GstElement* source);
    void stopWatching();
    void handleFailure(Capture* capture, const QString& why);
    void endCapture();

    std::shared_ptr<Worker> m_worker;
    // Used on the worker only.
    std::shared_ptr<Finder> m_finder;
    // From GStreamer's threads to the camera, until it goes.
    std::shared_ptr<Handover> m_handover;
    // The capture under way; a child, deleted later once ended.
    Capture* m_capture = nullptr;
    bool m_looking = false;
    bool m_watching = false;
    bool m_wanted = false;
};

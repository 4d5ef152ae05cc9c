#pragma once

#include <QObject>

#include "platform/CameraFrame.h"

class PlatformTimer;
class VideoCamera;

// The one capture of the default camera that every screen's mirror shares
// (a camera device opens once). It counts the mirrors that want it and runs
// while the count is above zero. A camera that stops sending frames for 3 s
// is started anew; one that has not started 10 s after a start is reported
// failed, and starts when it answers later.
class CameraSession : public QObject {
    Q_OBJECT
public:
    static constexpr double kFrameTimeout = 3.0;
    static constexpr double kStartPatience = 10.0;

    static CameraSession& shared();

    void retain();
    void release();
    // How many mirrors are capturing now.
    int capturingCount() const { return m_users; }
    // The camera has started since the capture began.
    bool isRunning() const { return m_running; }
    // The camera failed since the capture began.
    bool hasFailed() const { return m_failed; }

signals:
    void started();
    void frameArrived(const CameraFrame& frame);
    // The camera could not run or stopped by itself; a mirror that wants
    // it next tries again.
    void failed();

private:
    friend class ServiceRegistry;
    CameraSession();

    void startCamera();
    // Checks, while the camera is wanted and not reported failed, that it
    // started in time and that its frames still come.
    void watch();
    void check();
    void reportFailure();

    VideoCamera& m_camera;
    PlatformTimer* m_watch = nullptr;
    int m_users = 0;
    bool m_running = false;
    bool m_failed = false;
    bool m_frameSeen = false;
    // Seconds without a start or a frame.
    double m_silentFor = 0;
};

#pragma once

#include <QObject>

#include "platform/CameraFrame.h"

class VideoCamera;

// The one capture of the default camera that every screen's mirror shares
// (a camera device opens once). It counts the mirrors that want it and runs
// while the count is above zero.
class CameraSession : public QObject {
    Q_OBJECT
public:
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

    VideoCamera& m_camera;
    int m_users = 0;
    bool m_running = false;
    bool m_failed = false;
};

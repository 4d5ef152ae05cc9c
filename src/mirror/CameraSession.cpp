#include "mirror/CameraSession.h"

#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/VideoCamera.h"

CameraSession& CameraSession::shared() {
    return ServiceRegistry::get<CameraSession>();
}

CameraSession::CameraSession() : m_camera(Platform::get<VideoCamera>()) {
    connect(&m_camera, &VideoCamera::started, this, [this] {
        // A stop may have come first.
        if (m_users == 0 || m_running) return;
        m_running = true;
        emit started();
    });
    connect(&m_camera, &VideoCamera::frameArrived, this, [this](const CameraFrame& frame) {
        if (m_running) emit frameArrived(frame);
    });
    connect(&m_camera, &VideoCamera::failed, this, [this] {
        if (m_users == 0) return;
        m_running = false;
        m_failed = true;
        emit failed();
    });
}

void CameraSession::retain() {
    if (m_users++ > 0 && !m_failed) return;
    m_failed = false;
    m_camera.start();
}

void CameraSession::release() {
    if (m_users == 0) return;
    if (--m_users > 0) return;
    m_running = false;
    m_failed = false;
    m_camera.stop();
}

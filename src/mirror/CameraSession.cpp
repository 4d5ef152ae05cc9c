/*
 * Starts the camera for the first user, stops it after the last, and passes its signals on in
 * between. The camera's started signal makes the session running, and only then are frames
 * relayed. A repeating timer drives check(), which restarts a stalled stream or reports a start
 * that takes too long.
 */
#include "mirror/CameraSession.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/VideoCamera.h"

namespace {

constexpr double kCheckInterval = 1.0;

}  // namespace

CameraSession& CameraSession::shared() {
    return ServiceRegistry::get<CameraSession>();
}

CameraSession::CameraSession() : m_camera(Platform::get<VideoCamera>()) {
    connect(&m_camera, &VideoCamera::started, this, [this] {
        // A stop may have come first.
        if (m_users == 0 || m_running) return;
        m_running = true;
        // A camera reported late may answer after all.
        m_failed = false;
        watch();
        emit started();
    });
    connect(&m_camera, &VideoCamera::frameArrived, this, [this](const CameraFrame& frame) {
        // Frames that come before started, or after a stop or failure, are dropped and do not
        // count as a sign of life.
        if (!m_running) return;
        m_frameSeen = true;
        emit frameArrived(frame);
    });
    connect(&m_camera, &VideoCamera::failed, this, [this] {
        if (m_users == 0) return;
        reportFailure();
    });
}

void CameraSession::retain() {
    // The count rises either way. A further user starts the camera only if it had failed.
    if (m_users++ > 0 && !m_failed) return;
    m_failed = false;
    startCamera();
}

void CameraSession::release() {
    // A surplus release is ignored, so the count never goes negative.
    if (m_users == 0) return;
    if (--m_users > 0) return;
    m_running = false;
    m_failed = false;
    if (m_watch) m_watch->stop();
    m_camera.stop();
}

void CameraSession::startCamera() {
    m_camera.start();
    watch();
}

void CameraSession::watch() {
    // Both are reset so that silence is measured from this start, even when the timer is already
    // running.
    m_frameSeen = false;
    m_silentFor = 0;
    if (!m_watch) {
        m_watch = Platform::get<Clock>().makeTimer(this);
        connect(m_watch, &PlatformTimer::fired, this, &CameraSession::check);
    }
    if (!m_watch->isActive()) m_watch->start(kCheckInterval, true, kCheckInterval / 4);
}

void CameraSession::check() {
    if (m_frameSeen) {
        m_frameSeen = false;
        m_silentFor = 0;
        return;
    }
    // Each check without a frame adds 1 s, so a running stream is restarted at the third silent
    // check in a row.
    m_silentFor += kCheckInterval;
    if (m_running && m_silentFor >= kFrameTimeout) {
        // The stream stalled without an error: a new capture of the camera.
        m_running = false;
        // Counting from zero gives the restarted camera the full start patience.
        m_silentFor = 0;
        m_camera.stop();
        m_camera.start();
    } else if (!m_running && m_silentFor >= kStartPatience) {
        reportFailure();
    }
}

void CameraSession::reportFailure() {
    // The users stay counted, so a camera that answers late still passes the test in the started
    // handler.
    m_running = false;
    m_failed = true;
    // Nothing to watch until a camera answers or a mirror starts it again.
    if (m_watch) m_watch->stop();
    emit failed();
}

#include "platform/linux/DeviceNodeVideoCamera.h"

#include <QFileSystemWatcher>

#include "platform/linux/VideoDeviceNodes.h"

DeviceNodeVideoCamera::DeviceNodeVideoCamera(Make make, QString folder)
    : m_make(std::move(make)), m_folder(std::move(folder)) {}

DeviceNodeVideoCamera::~DeviceNodeVideoCamera() = default;

bool DeviceNodeVideoCamera::accessDenied() const {
    return VideoDeviceNodes::allClosedToUser(m_folder);
}

void DeviceNodeVideoCamera::start() {
    if (m_camera) {
        m_camera->start();
        return;
    }
    if (m_watch) return;
    // Watched before the look, so that a node appearing between the two is
    // not missed.
    m_watch = new QFileSystemWatcher(this);
    connect(m_watch, &QFileSystemWatcher::directoryChanged, this,
            &DeviceNodeVideoCamera::startIfNodePresent);
    m_watch->addPath(m_folder);
    startIfNodePresent();
}

void DeviceNodeVideoCamera::stop() {
    stopWatching();
    if (m_camera) m_camera->stop();
}

void DeviceNodeVideoCamera::startIfNodePresent() {
    if (m_camera || !VideoDeviceNodes::present(m_folder)) return;
    stopWatching();
    m_camera = m_make();
    connect(m_camera.get(), &VideoCamera::started, this, &VideoCamera::started);
    connect(m_camera.get(), &VideoCamera::frameArrived, this, &VideoCamera::frameArrived);
    connect(m_camera.get(), &VideoCamera::failed, this, &VideoCamera::failed);
    m_camera->start();
}

void DeviceNodeVideoCamera::stopWatching() {
    if (!m_watch) return;
    // Possibly from inside its own signal: deleted later, heard no more now.
    m_watch->disconnect(this);
    m_watch->deleteLater();
    m_watch = nullptr;
}

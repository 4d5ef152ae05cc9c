/*
 * Forwards to a camera made on demand. start() goes to that camera if it exists; otherwise it sets
 * up one watcher, and both its signals and a first direct look lead to startIfCameraMayBeThere().
 * Watching ends before the camera is made, so m_watch and m_camera are never both set.
 */
#include "platform/linux/DeviceNodeVideoCamera.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include "platform/linux/VideoDeviceNodes.h"

DeviceNodeVideoCamera::DeviceNodeVideoCamera(Make make, QString folder, QString pipeWireSocket)
    : m_make(std::move(make)),
      m_folder(std::move(folder)),
      m_pipeWireSocket(std::move(pipeWireSocket)) {}

DeviceNodeVideoCamera::~DeviceNodeVideoCamera() = default;

QString DeviceNodeVideoCamera::defaultPipeWireSocket() {
    const QString remote = qEnvironmentVariable("PIPEWIRE_REMOTE", "pipewire-0");
    // With the default name and XDG_RUNTIME_DIR at "/run/user/1000" the result is
    // "/run/user/1000/pipewire-0".
    if (QDir::isAbsolutePath(remote)) return remote;
    QString folder = qEnvironmentVariable("PIPEWIRE_RUNTIME_DIR");
    if (folder.isEmpty()) folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return folder.isEmpty() ? QString() : QDir(folder).filePath(remote);
}

bool DeviceNodeVideoCamera::accessDenied() const {
    return VideoDeviceNodes::allClosedToUser(m_folder);
}

void DeviceNodeVideoCamera::start() {
    if (m_camera) {
        m_camera->start();
        return;
    }
    // A repeated start while waiting keeps the one watcher.
    if (m_watch) return;
    // Watched before the look, so that a node appearing between the two is
    // not missed.
    m_watch = new QFileSystemWatcher(this);
    connect(m_watch, &QFileSystemWatcher::directoryChanged, this,
            &DeviceNodeVideoCamera::startIfCameraMayBeThere);
    m_watch->addPath(m_folder);
    if (!m_pipeWireSocket.isEmpty()) {
        // The socket may not exist yet, so its folder is watched instead.
        const QString runtime = QFileInfo(m_pipeWireSocket).absolutePath();
        if (QFileInfo::exists(runtime)) m_watch->addPath(runtime);
    }
    startIfCameraMayBeThere();
}

void DeviceNodeVideoCamera::stop() {
    // Ends a pending wait too, so a node appearing after the stop starts nothing.
    stopWatching();
    if (m_camera) m_camera->stop();
}

void DeviceNodeVideoCamera::startIfCameraMayBeThere() {
    if (m_camera) return;
    if (!VideoDeviceNodes::present(m_folder) &&
        (m_pipeWireSocket.isEmpty() || !QFileInfo::exists(m_pipeWireSocket)))
        return;
    stopWatching();
    m_camera = m_make();
    // Connected before the start, so that a signal sent from within start() is passed on.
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

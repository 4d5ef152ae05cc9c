#pragma once

#include <functional>
#include <memory>

#include "platform/VideoCamera.h"

class QFileSystemWatcher;

// The camera made only once the machine may have one: a video device node,
// or a PipeWire server, which may serve cameras that have no node of their
// own. A machine with neither never loads the camera's module and
// libraries. A start without them watches the device folder and PipeWire's
// runtime folder until one appears, then makes the camera and starts it;
// once made, the camera is kept and starts and stops go to it, its signals
// passed on as this one's.
class DeviceNodeVideoCamera : public VideoCamera {
    Q_OBJECT
public:
    using Make = std::function<std::unique_ptr<VideoCamera>()>;
    explicit DeviceNodeVideoCamera(Make make, QString folder = QStringLiteral("/dev"),
                                   QString pipeWireSocket = defaultPipeWireSocket());
    ~DeviceNodeVideoCamera() override;

    // Where PipeWire's clients find the server: PIPEWIRE_REMOTE when it is a
    // path, else that name (by default "pipewire-0") in PIPEWIRE_RUNTIME_DIR
    // or XDG_RUNTIME_DIR; empty without a runtime folder.
    static QString defaultPipeWireSocket();

    bool accessDenied() const override;
    void start() override;
    void stop() override;

private:
    // Makes and starts the camera if a node or the server is there now.
    void startIfCameraMayBeThere();
    void stopWatching();

    Make m_make;
    QString m_folder;
    QString m_pipeWireSocket;
    std::unique_ptr<VideoCamera> m_camera;
    // Watches the folders while a start waits for a node or the server.
    QFileSystemWatcher* m_watch = nullptr;
};

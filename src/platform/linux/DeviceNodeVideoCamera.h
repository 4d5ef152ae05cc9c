#pragma once

#include <functional>
#include <memory>

#include "platform/VideoCamera.h"

class QFileSystemWatcher;

// The camera made only once the machine has a video device node, so that a
// machine without one never loads the camera's module and libraries. A
// start without a node watches the device folder until one appears, then
// makes the camera and starts it; once made, the camera is kept and starts
// and stops go to it, its signals passed on as this one's.
class DeviceNodeVideoCamera : public VideoCamera {
    Q_OBJECT
public:
    using Make = std::function<std::unique_ptr<VideoCamera>()>;
    explicit DeviceNodeVideoCamera(Make make, QString folder = QStringLiteral("/dev"));
    ~DeviceNodeVideoCamera() override;

    bool accessDenied() const override;
    void start() override;
    void stop() override;

private:
    // Makes and starts the camera if the folder now holds a node.
    void startIfNodePresent();
    void stopWatching();

    Make m_make;
    QString m_folder;
    std::unique_ptr<VideoCamera> m_camera;
    // Watches the folder while a start waits for a node.
    QFileSystemWatcher* m_watch = nullptr;
};

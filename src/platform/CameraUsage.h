#pragma once

#include <QList>
#include <memory>

// Which processes hold a camera open. The answer comes from a scan of the
// system's processes: call it on a worker queue.
class CameraUsage {
public:
    virtual ~CameraUsage() = default;
    static std::unique_ptr<CameraUsage> createDefault();

    virtual QList<qint64> cameraUsers() = 0;
};

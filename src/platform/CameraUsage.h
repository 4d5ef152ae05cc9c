#pragma once

#include <QList>
#include <QObject>
#include <memory>

// Which processes hold a camera open. The answer comes from a scan of the
// system's processes: call it on a worker queue.
class CameraUsage : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<CameraUsage> createDefault();

    // From now on `changed` follows every opening and closing of a camera and
    // cameras coming and going, on the main thread. Call it on the main thread.
    virtual void startWatching() = 0;
    virtual QList<qint64> cameraUsers() = 0;

signals:
    void changed();
};

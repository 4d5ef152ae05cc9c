#pragma once

#include <QString>

#include "platform/CameraUsage.h"

// A camera is in use by every process that holds a /dev/video* node open:
// a scan of the file descriptors under /proc.
class ProcCameraUsage : public CameraUsage {
public:
    explicit ProcCameraUsage(QString procRoot = "/proc");
    QList<qint64> cameraUsers() override;

private:
    QString m_root;
};

#pragma once

#include <QString>

#include "platform/CameraUsage.h"

// A camera is in use by every process that holds a /dev/video* node open:
// a scan of the file descriptors under /proc, skipped while the machine has
// no video node at all.
class ProcCameraUsage : public CameraUsage {
public:
    explicit ProcCameraUsage(QString procRoot = "/proc", QString devRoot = "/dev");
    QList<qint64> cameraUsers() override;

private:
    QString m_root;
    QString m_devRoot;
};

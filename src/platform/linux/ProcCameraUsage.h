#pragma once

#include <QHash>
#include <QString>

#include "platform/CameraUsage.h"

class QSocketNotifier;

// A camera is in use by every process that holds a /dev/video* node open:
// a scan of the file descriptors under /proc, skipped while the machine has
// no video node at all. Watching needs no scan: inotify tells when a video
// node is opened or closed, and when one appears or goes.
class ProcCameraUsage : public CameraUsage {
    Q_OBJECT
public:
    explicit ProcCameraUsage(QString procRoot = "/proc", QString devRoot = "/dev");
    ~ProcCameraUsage() override;

    void startWatching() override;
    QList<qint64> cameraUsers() override;

private:
    void watchNodes();
    void read();

    QString m_root;
    QString m_devRoot;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    int m_devWatch = -1;
    QHash<int, QString> m_nodes;  // inotify watch → the video node it watches
};

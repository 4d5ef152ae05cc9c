#include "platform/linux/ProcCameraUsage.h"

#include <QDir>
#include <QFileInfo>

std::unique_ptr<CameraUsage> CameraUsage::createDefault() {
    return std::make_unique<ProcCameraUsage>();
}

ProcCameraUsage::ProcCameraUsage(QString procRoot, QString devRoot)
    : m_root(std::move(procRoot)), m_devRoot(std::move(devRoot)) {}

QList<qint64> ProcCameraUsage::cameraUsers() {
    QList<qint64> users;
    // Nobody holds a camera the machine does not have; the walk through
    // every process's descriptors is the costliest poll of an idle notch.
    if (QDir(m_devRoot).entryList({"video*"}, QDir::Files | QDir::System).isEmpty()) return users;
    const QDir root(m_root);
    // Other users' processes are unreadable: their descriptors are skipped.
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid) continue;
        const QDir fds(root.filePath(entry + "/fd"));
        for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (QFileInfo(fds.filePath(fd)).symLinkTarget().startsWith("/dev/video")) {
                users.append(pid);
                break;
            }
        }
    }
    return users;
}

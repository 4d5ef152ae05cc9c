#include "platform/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>
#include <cmath>

SingleInstance::SingleInstance(QString lockPath) : m_lock(lockPath) {
    // A lock whose owner died is taken over at once; a live owner keeps it.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire(double waitSeconds) {
    return m_lock.tryLock(static_cast<int>(std::lround(waitSeconds * 1000.0)));
}

QString SingleInstance::defaultLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + "/brimlet.lock";
}

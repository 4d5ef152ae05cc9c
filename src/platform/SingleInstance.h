#pragma once

#include <QLockFile>
#include <QString>

// Keeps one Brimlet per user session. A second start finds the lock held and
// gives up; a relaunch waits a few seconds for the old process to go.
class SingleInstance {
public:
    explicit SingleInstance(QString lockPath = defaultLockPath());
    bool acquire(double waitSeconds = 0);
    static QString defaultLockPath();

private:
    QLockFile m_lock;
};

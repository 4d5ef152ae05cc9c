#pragma once

#include <QString>
#include <optional>

#include "platform/OwnedLockFile.h"

// Keeps one Brimlet per user session. A second start finds the lock held and
// gives up; a relaunch waits a few seconds for the old process to go.
class SingleInstance {
public:
    explicit SingleInstance(QString lockPath = defaultLockPath());
    // Takes the lock; none when taken, else why not, in Polish.
    std::optional<QString> acquire(double waitSeconds = 0);
    static QString defaultLockPath();

private:
    OwnedLockFile m_lock;
};

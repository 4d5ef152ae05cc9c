#pragma once

#include <QString>
#include <optional>

#include "platform/OwnedLockFile.h"

// Keeps one Brimlet per user session. A second start finds the lock held and
// gives up; a relaunch waits a few seconds for the old process to go.
class SingleInstance {
public:
    explicit SingleInstance(QString lockPath = defaultLockPath());
    struct Refusal {
        // Why not, in Polish.
        QString message;
        // Another Brimlet holds the lock; else the lock file cannot be used.
        bool running = false;
    };
    // Takes the lock; none when taken.
    std::optional<Refusal> acquire(double waitSeconds = 0);
    static QString defaultLockPath();

private:
    OwnedLockFile m_lock;
};

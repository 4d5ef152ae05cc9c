#pragma once

#include <QString>
#include <optional>

#include "platform/OwnedLockFile.h"

// One Brimlet per settings file. The single-instance lock lives in the
// session's runtime folder, so two sessions of one user (each with a runtime
// folder of its own) would both run and overwrite each other's settings; this
// lock lies beside the file they share. A lock whose owner is gone, after a
// crash or a reboot, is taken over.
class SettingsFileLock {
public:
    explicit SettingsFileLock(const QString& settingsPath);

    // Takes the lock; none when taken, else why not, in Polish.
    std::optional<QString> acquire();

private:
    const QString m_settingsPath;
    OwnedLockFile m_lock;
};

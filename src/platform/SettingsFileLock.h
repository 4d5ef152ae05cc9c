#pragma once

#include <QLockFile>
#include <QString>
#include <optional>

// One Brimlet per settings file. The single-instance lock lives in the
// session's runtime folder, so two sessions of one user (each with a runtime
// folder of its own) would both run and overwrite each other's settings; this
// lock lies beside the file they share. A lock whose owner died is taken over.
class SettingsFileLock {
public:
    explicit SettingsFileLock(const QString& settingsPath);

    // Takes the lock; none when taken, else why not, in Polish.
    std::optional<QString> acquire();

private:
    const QString m_settingsPath;
    QLockFile m_lock;
};

/*
 * Takes a lock file named after the settings file with ".lock" added, and turns a refusal into a
 * message for the user: one text when another holder is known, another with the bare reason when
 * not.
 */
#include "platform/SettingsFileLock.h"

#include <QDir>
#include <QFileInfo>

SettingsFileLock::SettingsFileLock(const QString& settingsPath)
    : m_settingsPath(settingsPath), m_lock(settingsPath + ".lock") {}

std::optional<QString> SettingsFileLock::acquire() {
    // The lock lies in the settings folder, which may not exist yet on a first start.
    QDir().mkpath(QFileInfo(m_settingsPath).absolutePath());
    const auto refused = m_lock.acquire();
    if (!refused) return std::nullopt;
    if (const auto& holder = refused->holder) {
        // A pid of 0 names no process, so the lock's path is shown instead; an empty host reads as
        // this computer.
        const QString who = holder->pid == 0
                                ? QString("blokada %1").arg(m_lock.path())
                                : QString("proces %1 na %2")
                                      .arg(holder->pid)
                                      .arg(holder->host.isEmpty() ? QStringLiteral("tym komputerze")
                                                                  : holder->host);
        return QString(
                   "Brimlet już działa z tym samym plikiem ustawień (%1), w innej sesji "
                   "tego użytkownika (%2). Dwa naraz nadpisywałyby sobie ustawienia, "
                   "zadania i notatki, więc ten się zamyka. Zamknij tamten Brimlet i "
                   "uruchom go tu ponownie.")
            .arg(m_settingsPath, who);
    }
    return QString(
               "Nie można założyć blokady pliku ustawień %1 (%2), więc Brimlet się "
               "zamyka, by nie nadpisać ustawień innego.")
        .arg(m_lock.path(), refused->reason);
}

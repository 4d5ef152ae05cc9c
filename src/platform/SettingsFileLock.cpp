#include "platform/SettingsFileLock.h"

#include <QDir>
#include <QFileInfo>

SettingsFileLock::SettingsFileLock(const QString& settingsPath)
    : m_settingsPath(settingsPath), m_lock(settingsPath + ".lock") {
    m_lock.setStaleLockTime(0);
}

std::optional<QString> SettingsFileLock::acquire() {
    QDir().mkpath(QFileInfo(m_settingsPath).absolutePath());
    if (m_lock.tryLock(0)) return std::nullopt;
    if (m_lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, application;
        m_lock.getLockInfo(&pid, &host, &application);
        return QString(
                   "Brimlet już działa z tym samym plikiem ustawień (%1), w innej sesji "
                   "tego użytkownika (proces %2 na %3). Dwa naraz nadpisywałyby sobie "
                   "ustawienia, zadania i notatki, więc ten się zamyka. Zamknij tamten "
                   "Brimlet i uruchom go tu ponownie.")
            .arg(m_settingsPath)
            .arg(pid)
            .arg(host.isEmpty() ? QStringLiteral("tym komputerze") : host);
    }
    return QString(
               "Nie można założyć blokady pliku ustawień %1.lock, więc Brimlet się "
               "zamyka, by nie nadpisać ustawień innego.")
        .arg(m_settingsPath);
}

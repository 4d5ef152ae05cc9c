/*
 * Turns the result of taking the lock file into nothing, when this process may go on, or into a
 * message with a flag that tells a running holder from a lock that could not be set.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(QString lockPath) : m_lock(std::move(lockPath)) {}

std::optional<SingleInstance::Refusal> SingleInstance::acquire(double waitSeconds) {
    const auto refused = m_lock.acquire(waitSeconds);
    if (!refused) return std::nullopt;
    if (const auto& holder = refused->holder) {
        // A pid of 0 identifies no process, so the message gives the lock's path instead.
        if (holder->pid == 0)
            return Refusal{
                QString("Brimlet już działa w tej sesji (blokada %1), więc ten się zamyka.")
                    .arg(m_lock.path()),
                true};
        return Refusal{
            QString("Brimlet już działa w tej sesji (proces %1 na %2), więc ten się zamyka.")
                .arg(holder->pid)
                .arg(holder->host.isEmpty() ? QStringLiteral("tym komputerze") : holder->host),
            true};
    }
    return Refusal{QString("Nie można założyć blokady %1 (%2), więc Brimlet się zamyka.")
                       .arg(m_lock.path(), refused->reason),
                   false};
}

QString SingleInstance::defaultLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without this an empty runtime folder would put the lock in the root folder.
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + "/brimlet.lock";
}

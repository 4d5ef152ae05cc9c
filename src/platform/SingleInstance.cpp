#include "platform/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <cmath>

namespace {

// Whether process `pid` of this machine runs the program `application`.
bool runsHere(qint64 pid, const QString& application) {
    if (pid <= 0 || !QFileInfo::exists(QString("/proc/%1").arg(pid))) return false;
    if (application.isEmpty()) return true;
    QString program = QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget();
    // A program replaced by an update while it runs.
    program.remove(QRegularExpression(" \\(deleted\\)$"));
    // Unreadable: another user's process under a reused number.
    return QFileInfo(program).fileName() == application;
}

}  // namespace

SingleInstance::SingleInstance(QString lockPath) : m_path(std::move(lockPath)), m_lock(m_path) {
    // A lock whose owner died is taken over at once; a live owner keeps it.
    m_lock.setStaleLockTime(0);
}

std::optional<QString> SingleInstance::acquire(double waitSeconds) {
    if (m_lock.tryLock(0) || takeOverFromAnotherHost() ||
        (waitSeconds > 0 && m_lock.tryLock(static_cast<int>(std::lround(waitSeconds * 1000.0)))))
        return std::nullopt;
    if (m_lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, application;
        m_lock.getLockInfo(&pid, &host, &application);
        return QString("Brimlet już działa w tej sesji (proces %1 na %2), więc ten się zamyka.")
            .arg(pid)
            .arg(host.isEmpty() ? QStringLiteral("tym komputerze") : host);
    }
    return QString("Nie można założyć blokady %1, więc Brimlet się zamyka.").arg(m_path);
}

// The runtime folder is this machine's own, so a lock in it that names
// another host was left here, under the machine's former name or from a
// container of another name. Its process, when it is gone, holds nothing.
bool SingleInstance::takeOverFromAnotherHost() {
    if (m_lock.error() != QLockFile::LockFailedError) return false;
    qint64 pid = 0;
    QString host, application;
    if (!m_lock.getLockInfo(&pid, &host, &application) || host.isEmpty() ||
        host == QSysInfo::machineHostName() || runsHere(pid, application))
        return false;
    return m_lock.removeStaleLockFile() && m_lock.tryLock(0);
}

QString SingleInstance::defaultLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + "/brimlet.lock";
}

#include "platform/OwnedLockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <cstring>

namespace {

// What a holder writes is a few short lines; more is not read.
constexpr qsizetype kMaxHolderBytes = 4096;
constexpr unsigned long kRetryPauseMs = 50;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// "pid\nprogram\nhost\n", the layout of Qt's lock files, which earlier
// versions wrote.
OwnedLockFile::Holder readHolder(int fd) {
    QByteArray text(kMaxHolderBytes, '\0');
    const ssize_t n = ::pread(fd, text.data(), size_t(text.size()), 0);
    text.truncate(n > 0 ? n : 0);
    const QList<QByteArray> lines = text.split('\n');
    OwnedLockFile::Holder holder;
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (ok && pid > 0) holder.pid = pid;
    holder.host = QString::fromUtf8(lines.value(2).trimmed()).left(255);
    return holder;
}

bool recordLock(int fd, short type, int command) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, command, &lock) == 0;
}

}  // namespace

OwnedLockFile::OwnedLockFile(QString path) : m_path(std::move(path)) {}

OwnedLockFile::~OwnedLockFile() {
    release();
}

std::optional<OwnedLockFile::Refusal> OwnedLockFile::acquire(double waitSeconds) {
    QDeadlineTimer deadline(qint64(waitSeconds * 1000));
    while (true) {
        auto refusal = tryOnce();
        if (!refusal || !refusal->holder || deadline.hasExpired()) return refusal;
        QThread::msleep(kRetryPauseMs);
    }
}

std::optional<OwnedLockFile::Refusal> OwnedLockFile::tryOnce() {
    if (m_fd != -1) return std::nullopt;
    // The holder before removed the file while this one took the lock on it:
    // that lock is on a name nobody else sees, and the file is opened again.
    constexpr int kOpens = 3;
    for (int open = 0; open < kOpens; ++open) {
        auto refusal = lockOpened();
        if (m_fd != -1 || refusal) return refusal;
    }
    // Another process keeps making it anew: it holds the name.
    return Refusal{Holder{}, {}};
}

std::optional<OwnedLockFile::Refusal> OwnedLockFile::lockOpened() {
    const QByteArray name = QFile::encodeName(m_path);
    const int fd =
        ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) return Refusal{std::nullopt, "w jej miejscu jest dowiązanie"};
        if (error == EISDIR) return Refusal{std::nullopt, "w jej miejscu jest folder"};
        return Refusal{std::nullopt, systemReason(error)};
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Refusal{std::nullopt, "to nie jest zwykły plik"};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !recordLock(fd, F_WRLCK, F_SETLK)) {
        const int error = errno;
        std::optional<Refusal> refusal;
        if (error == EWOULDBLOCK || error == EAGAIN || error == EACCES)
            refusal = Refusal{readHolder(fd), {}};
        else
            refusal = Refusal{std::nullopt, systemReason(error)};
        ::close(fd);
        return refusal;
    }
    struct stat named {};
    if (::stat(name.constData(), &named) != 0 || named.st_ino != opened.st_ino ||
        named.st_dev != opened.st_dev) {
        ::close(fd);
        return std::nullopt;
    }
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                              QCoreApplication::applicationName().toUtf8() + "\n" +
                              QSysInfo::machineHostName().toUtf8() + "\n";
    // Only a note for the message of a start that finds the lock held.
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) != holder.size())
        qWarning("OwnedLockFile: the holder's note could not be written");
    m_fd = fd;
    return std::nullopt;
}

void OwnedLockFile::release() {
    if (m_fd == -1) return;
    // Removed while still held, so that a process waiting on this file
    // sees it gone and makes a new one.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}

#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {

QString systemError(int code) {
    char buffer[256];
    return QString::fromLocal8Bit(strerror_r(code, buffer, sizeof buffer));
}

QString failure(const QString& path, int code) {
    return QString::fromUtf8("%1: %2").arg(path, systemError(code));
}

// The regular file the bytes replace: `path`, or the file a link there leads
// to; none (with the reason) when something else is in the way.
std::optional<QByteArray> targetOf(const QString& path, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT) return name;
        *error = failure(path, errno);
        return std::nullopt;
    }
    if (S_ISREG(st.st_mode)) return name;
    if (S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(name.constData(), resolved) && ::lstat(resolved, &st) == 0 &&
            S_ISREG(st.st_mode))
            return QByteArray(resolved);
        *error = QString::fromUtf8(
                     "%1 to dowiązanie, które nie prowadzi do zwykłego pliku; nie "
                     "zapisuję przez nie")
                     .arg(path);
        return std::nullopt;
    }
    *error =
        QString::fromUtf8("%1 nie jest zwykłym plikiem; nie zapisuję w jego miejsce").arg(path);
    return std::nullopt;
}

bool writeAll(int fd, const QByteArray& data) {
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Writes the temporary file and syncs it; the errno of the first failure.
int fill(int fd, const QByteArray& data, mode_t mode) {
    struct stat st;
    if (!writeAll(fd, data) || ::fsync(fd) != 0 || ::fchmod(fd, mode) != 0 || ::fstat(fd, &st) != 0)
        return errno;
    // A file system that took fewer bytes than it claimed.
    if (st.st_size != data.size()) return EIO;
    return 0;
}

void syncFolder(const QByteArray& folder) {
    // So that the rename itself survives a power cut; some file systems
    // cannot sync a folder, which costs nothing but that.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

mode_t newFileMode() {
    // Read from /proc: setting the umask to learn it would race with other
    // threads creating files.
    QFile status("/proc/self/status");
    mode_t mask = 022;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) mask = mode_t(value);
            }
    return 0666 & ~mask;
}

std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& data) {
    return writeFileAtomically(path, data, {}, nullptr);
}

std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& data,
                                           const std::function<bool()>& stillCurrent,
                                           bool* overtaken, int* replaced) {
    if (overtaken) *overtaken = false;
    if (replaced) *replaced = -1;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QString::fromUtf8("nie można utworzyć folderu dla %1").arg(path);
    QString refused;
    const auto target = targetOf(path, &refused);
    if (!target) return refused;
    const qsizetype slash = target->lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target->left(slash) : QByteArray(slash == 0 ? "/" : ".");
    const QByteArray base = target->mid(slash + 1);

    struct stat old;
    const mode_t mode =
        ::stat(target->constData(), &old) == 0 ? old.st_mode & 07777 : newFileMode();
    QByteArray temporary = folder + "/." + base + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failure(path, errno);
    int code = fill(fd, data, mode);
    if (::close(fd) != 0 && code == 0) code = errno;
    // Opened before the check, so that it is the file the check read.
    const int held = replaced && code == 0 ? ::open(target->constData(),
                                                    O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)
                                           : -1;
    if (code == 0 && stillCurrent && !stillCurrent()) {
        ::unlink(temporary.constData());
        if (held >= 0) ::close(held);
        if (overtaken) *overtaken = true;
        return std::nullopt;
    }
    if (code == 0 && ::rename(temporary.constData(), target->constData()) != 0) code = errno;
    if (code != 0) {
        ::unlink(temporary.constData());
        if (held >= 0) ::close(held);
        return failure(path, code);
    }
    syncFolder(folder);
    if (replaced) *replaced = held;
    return std::nullopt;
}

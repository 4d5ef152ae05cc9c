/*
 * Forwards each file operation to the matching POSIX or Linux call, so callers read failures as
 * the system reports them: usually -1, or an empty optional, with the reason in errno. Where a
 * wrapper needs several calls, it keeps the errno of the one that failed from being overwritten by
 * its own cleanup. Descriptors opened here for the caller are plain integers that the caller must
 * hand back to close. The object holds no state of its own.
 */
#include "platform/linux/PosixFileOperations.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

std::unique_ptr<FileOperations> FileOperations::createDefault() {
    return std::make_unique<PosixFileOperations>();
}

int PosixFileOperations::lstat(const char* path, struct stat* st) {
    return ::lstat(path, st);
}

int PosixFileOperations::stat(const char* path, struct stat* st) {
    return ::stat(path, st);
}

int PosixFileOperations::access(const char* path, int mode) {
    return ::access(path, mode);
}

// With a null buffer, realpath allocates the result with malloc, so it is copied into a string and
// released with free.
std::optional<std::string> PosixFileOperations::realPath(const char* path) {
    char* resolved = ::realpath(path, nullptr);
    if (!resolved) return std::nullopt;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

std::optional<std::vector<std::string>> PosixFileOperations::list(const char* folder) {
    // O_NOFOLLOW makes the open fail when the last component of the path is a symbolic link, so a
    // link to a folder is not listed; links earlier in the path are still followed.
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        // fdopendir takes over the descriptor only when it succeeds. Here it is still ours to
        // close, and close could overwrite the errno the caller needs.
        const int error = errno;
        ::close(fd);
        errno = error;
        return std::nullopt;
    }
    std::vector<std::string> names;
    // readdir returns null both at the end and on an error; only errno tells them apart, so it
    // must be zero before each call.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
        errno = 0;
    }
    // Taken before closedir, which also closes the descriptor and may change errno. A listing that
    // broke off midway is reported as a failure, not as a shorter folder.
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        errno = error;
        return std::nullopt;
    }
    return names;
}

int PosixFileOperations::openForReading(const char* path) {
    return ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

int PosixFileOperations::createExclusive(const char* path, mode_t mode) {
    // O_EXCL makes creation fail with EEXIST if anything has that name, even a dangling link, so
    // an existing file is never opened or truncated. The process's umask still narrows the mode.
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int PosixFileOperations::makeFolder(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

int PosixFileOperations::makeLink(const char* target, const char* path) {
    return ::symlink(target, path);
}

ssize_t PosixFileOperations::readLink(const char* path, char* buffer, size_t size) {
    return ::readlink(path, buffer, size);
}

int PosixFileOperations::renameNoReplace(const char* from, const char* to) {
    // RENAME_NOREPLACE has the kernel check and rename in one step, so a target that appears
    // meanwhile is not overwritten. File systems without support for the flag fail the call.
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int PosixFileOperations::renameReplacing(const char* from, const char* to) {
    return ::rename(from, to);
}

ssize_t PosixFileOperations::copyRange(int in, int out, size_t length) {
    // Null offsets make both descriptors read and write at their own file positions and advance
    // them, so repeated calls continue where the last ended. Fewer bytes than asked may be copied.
    return ::copy_file_range(in, nullptr, out, nullptr, length, 0);
}

ssize_t PosixFileOperations::read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t PosixFileOperations::write(int fd, const void* buffer, size_t size) {
    return ::write(fd, buffer, size);
}

int PosixFileOperations::fstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}

int PosixFileOperations::sync(int fd) {
    // Flushes the data and the metadata needed to read it back, but not, for instance, a changed
    // modification time.
    return ::fdatasync(fd);
}

int PosixFileOperations::close(int fd) {
    return ::close(fd);
}

int PosixFileOperations::bypassCache(int fd) {
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and
    // O_DIRECT is added to them.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) return -1;
    return ::fcntl(fd, F_SETFL, flags | O_DIRECT);
}

int PosixFileOperations::dropCache(int fd) {
    // posix_fadvise returns its error instead of setting errno.
    if (const int error = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED)) {
        errno = error;
        return -1;
    }
    return 0;
}

std::optional<qint64> PosixFileOperations::availableSpace(const char* folder) {
    struct statvfs space {};
    if (::statvfs(folder, &space) != 0) return std::nullopt;
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000.
    return qint64(space.f_bavail) * qint64(space.f_frsize);
}

int PosixFileOperations::changeMode(const char* path, mode_t mode) {
    return ::fchmodat(AT_FDCWD, path, mode, 0);
}

int PosixFileOperations::setTimes(const char* path, const struct timespec times[2]) {
    return ::utimensat(AT_FDCWD, path, times, AT_SYMLINK_NOFOLLOW);
}

// Returns how many attributes could not be copied, not -1 with errno; one failure does not stop
// the rest. Links are not followed on either side.
int PosixFileOperations::copyAttributes(const char* from, const char* to) {
    const ssize_t size = ::llistxattr(from, nullptr, 0);
    if (size <= 0) return 0;
    std::string names(static_cast<size_t>(size), '\0');
    const ssize_t listed = ::llistxattr(from, names.data(), names.size());
    if (listed < 0) return 1;
    int failed = 0;
    // The list is a run of names that each end in a zero byte: for "user.a" and "user.b" it is 14
    // bytes long, and `at` goes from 0 to 7 to 14.
    for (size_t at = 0; at < static_cast<size_t>(listed);) {
        const char* name = names.c_str() + at;
        at += std::strlen(name) + 1;
        const ssize_t length = ::lgetxattr(from, name, nullptr, 0);
        std::string value(length > 0 ? static_cast<size_t>(length) : 0, '\0');
        const ssize_t got = length < 0 ? -1 : ::lgetxattr(from, name, value.data(), value.size());
        // `got` is used rather than the length asked for earlier, since the value may have shrunk
        // between the two calls. Flags of 0 create the attribute or replace it.
        if (got < 0 || ::lsetxattr(to, name, value.data(), static_cast<size_t>(got), 0) != 0)
            ++failed;
    }
    return failed;
}

int PosixFileOperations::unlink(const char* path) {
    return ::unlink(path);
}

int PosixFileOperations::removeFolder(const char* path) {
    return ::rmdir(path);
}

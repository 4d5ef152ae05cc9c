#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <QtGlobal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The file-system calls that copy and move users' files. Each works like the
// system call it wraps: -1 (or none) with errno set on failure. Nothing here
// follows a symbolic link at the last component, nothing creates over an
// existing name, and every call may block: call them off the main thread.
class FileOperations {
public:
    virtual ~FileOperations() = default;
    static std::unique_ptr<FileOperations> createDefault();

    virtual int lstat(const char* path, struct stat* st) = 0;
    // Follows links; for folders the user named, whose real identity counts.
    virtual int stat(const char* path, struct stat* st) = 0;
    virtual int access(const char* path, int mode) = 0;
    // The path with every link and "." or ".." resolved; none on failure.
    virtual std::optional<std::string> realPath(const char* path) = 0;
    // The names in a folder, without "." and "..".
    virtual std::optional<std::vector<std::string>> list(const char* folder) = 0;

    virtual int openForReading(const char* path) = 0;
    // A new file that did not exist before (O_EXCL): EEXIST on a clash.
    virtual int createExclusive(const char* path, mode_t mode) = 0;
    virtual int makeFolder(const char* path, mode_t mode) = 0;
    virtual int makeLink(const char* target, const char* path) = 0;
    virtual ssize_t readLink(const char* path, char* buffer, size_t size) = 0;
    // Renames on one file system, EEXIST when `to` exists.
    virtual int renameNoReplace(const char* from, const char* to) = 0;
    // Renames on one file system over what `to` names: only over an entry
    // the caller made itself, where a file system cannot rename without
    // replacing.
    virtual int renameReplacing(const char* from, const char* to) = 0;

    // Copies inside the kernel from the current offsets; 0 at the end.
    virtual ssize_t copyRange(int in, int out, size_t length) = 0;
    virtual ssize_t read(int fd, void* buffer, size_t size) = 0;
    virtual ssize_t write(int fd, const void* buffer, size_t size) = 0;
    virtual int fstat(int fd, struct stat* st) = 0;
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    // Reads and writes of `fd` bypass the page cache from now on (O_DIRECT);
    // EINVAL where the file system cannot. Buffers, offsets and lengths must
    // then be multiples of 4096 bytes.
    virtual int bypassCache(int fd) = 0;
    // Asks the kernel to drop the cached pages of `fd`.
    virtual int dropCache(int fd) = 0;
    // The bytes an ordinary user may still write on the file system of `folder`.
    virtual std::optional<qint64> availableSpace(const char* folder) = 0;

    virtual int changeMode(const char* path, mode_t mode) = 0;
    // Access and modification times of the entry itself, not of a link's target.
    virtual int setTimes(const char* path, const struct timespec times[2]) = 0;
    // Copies every extended attribute (access control lists included) it
    // can; returns the number that could not be copied.
    virtual int copyAttributes(const char* from, const char* to) = 0;

    virtual int unlink(const char* path) = 0;
    virtual int removeFolder(const char* path) = 0;
};

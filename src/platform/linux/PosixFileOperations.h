/*
 * Declares the system-call implementation of the file operations interface, with paths and buffers
 * passed as raw pointers and descriptors as integers. Descriptors from openForReading and
 * createExclusive feed the calls that take an fd, and end with close.
 */
#pragma once

#include "platform/FileOperations.h"

// The file operations of the running kernel.
class PosixFileOperations : public FileOperations {
public:
    int lstat(const char* path, struct stat* st) override;
    int stat(const char* path, struct stat* st) override;
    int access(const char* path, int mode) override;
    std::optional<std::string> realPath(const char* path) override;
    std::optional<std::vector<std::string>> list(const char* folder) override;

    int openForReading(const char* path) override;
    int createExclusive(const char* path, mode_t mode) override;
    int makeFolder(const char* path, mode_t mode) override;
    int makeLink(const char* target, const char* path) override;
    ssize_t readLink(const char* path, char* buffer, size_t size) override;
    // Fails when `to` exists, where renameReplacing would take its place.
    int renameNoReplace(const char* from, const char* to) override;
    int renameReplacing(const char* from, const char* to) override;

    ssize_t copyRange(int in, int out, size_t length) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    int fstat(int fd, struct stat* st) override;
    int sync(int fd) override;
    int close(int fd) override;
    // Changes the open descriptor itself, so later reads and writes on it must meet the file
    // system's alignment demands for direct I/O.
    int bypassCache(int fd) override;
    int dropCache(int fd) override;
    std::optional<qint64> availableSpace(const char* folder) override;

    int changeMode(const char* path, mode_t mode) override;
    int setTimes(const char* path, const struct timespec times[2]) override;
    // Gives the number of attributes that failed, so 0 means no failure was counted.
    int copyAttributes(const char* from, const char* to) override;

    int unlink(const char* path) override;
    int removeFolder(const char* path) override;
};

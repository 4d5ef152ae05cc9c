#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/linux/PosixFileOperations.h"

// The real file operations, with faults injected at chosen calls: the n-th
// call of an operation (counted from 1 since the last `reset`) fails with an
// errno, or runs an action first (a cancellation, a change to a file).
class FaultyFileOperations : public PosixFileOperations {
public:
    enum class Op {
        Lstat,
        Stat,
        Access,
        RealPath,
        List,
        OpenForReading,
        CreateExclusive,
        MakeFolder,
        MakeLink,
        ReadLink,
        RenameNoReplace,
        RenameReplacing,
        CopyRange,
        Read,
        Write,
        Fstat,
        Sync,
        Close,
        ChangeMode,
        SetTimes,
        CopyAttributes,
        Unlink,
        RemoveFolder
    };

    void failAt(Op op, int call, int error);
    void failAlways(Op op, int error);
    void runAt(Op op, int call, std::function<void()> action);
    // Renames of entries under `folder` fail with EXDEV, as from another
    // file system; renames elsewhere (into place in the target) still work.
    void onOtherDevice(const std::string& folder);
    void reset();
    int calls(Op op) const;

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
    int renameNoReplace(const char* from, const char* to) override;
    int renameReplacing(const char* from, const char* to) override;
    ssize_t copyRange(int in, int out, size_t length) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    int fstat(int fd, struct stat* st) override;
    int sync(int fd) override;
    int close(int fd) override;
    int changeMode(const char* path, mode_t mode) override;
    int setTimes(const char* path, const struct timespec times[2]) override;
    int copyAttributes(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int removeFolder(const char* path) override;

private:
    struct Rule {
        Op op;
        int call = 0;  // 0: every call
        int error = 0;
        std::function<void()> action;
    };
    // The errno to fail this call with, or 0; runs the actions due.
    int enter(Op op);

    mutable std::mutex m_lock;
    std::vector<Rule> m_rules;
    std::string m_otherDevice;
    std::map<Op, int> m_calls;
};

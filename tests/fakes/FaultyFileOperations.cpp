/*
 * Wraps the real file operations so that a test can make chosen calls fail or run code just before
 * them. Each operation first goes through `enter`, which counts the call, runs the actions due and
 * returns an errno or 0. With 0 the real operation follows; otherwise it is skipped and errno is
 * set, except that a close is still carried out. One mutex guards the rules, the counts and the
 * other-device folder, so calls may come from several threads.
 */
#include "fakes/FaultyFileOperations.h"

#include <cerrno>

void FaultyFileOperations::failAt(Op op, int call, int error) {
    std::lock_guard lock(m_lock);
    m_rules.push_back({op, call, error, {}});
}

void FaultyFileOperations::failAlways(Op op, int error) {
    // Call number 0 matches every call in `enter`.
    failAt(op, 0, error);
}

void FaultyFileOperations::runAt(Op op, int call, std::function<void()> action) {
    std::lock_guard lock(m_lock);
    m_rules.push_back({op, call, 0, std::move(action)});
}

void FaultyFileOperations::onOtherDevice(const std::string& folder) {
    std::lock_guard lock(m_lock);
    // The closing slash keeps the prefix test to whole names: "/a" is kept as "/a/", which matches
    // "/a/x" but not "/ab/x".
    m_otherDevice = folder.back() == '/' ? folder : folder + '/';
}

void FaultyFileOperations::reset() {
    std::lock_guard lock(m_lock);
    m_rules.clear();
    m_otherDevice.clear();
    // Counting starts again at 1, so call numbers in rules added later are relative to this point.
    m_calls.clear();
}

int FaultyFileOperations::calls(Op op) const {
    std::lock_guard lock(m_lock);
    const auto found = m_calls.find(op);
    return found == m_calls.end() ? 0 : found->second;
}

// Every matching action runs, in the order the rules were added, while the first matching error
// wins. With a rule for call 2 and one for every call, the second call meets both.
int FaultyFileOperations::enter(Op op) {
    std::vector<std::function<void()>> actions;
    int error = 0;
    {
        std::lock_guard lock(m_lock);
        // Counted before the rules are checked, so the first call is number 1. Failed calls count
        // too.
        const int call = ++m_calls[op];
        for (const Rule& rule : m_rules) {
            if (rule.op != op || (rule.call != 0 && rule.call != call)) continue;
            if (rule.action) actions.push_back(rule.action);
            if (rule.error != 0 && error == 0) error = rule.error;
        }
    }
    // The actions are copied and run after the lock is released. The mutex is not recursive, so an
    // action that adds a rule, resets or makes a file operation would otherwise deadlock, and a
    // reset would destroy the rule being used.
    for (const auto& action : actions) action();
    return error;
}

// Returns `failure` from the enclosing method when a fault is due. errno is set after the actions
// have run, so they cannot overwrite it.
#define FAULT(op, failure)         \
    if (const int e = enter(op)) { \
        errno = e;                 \
        return failure;            \
    }

int FaultyFileOperations::lstat(const char* path, struct stat* st) {
    FAULT(Op::Lstat, -1);
    return PosixFileOperations::lstat(path, st);
}

int FaultyFileOperations::stat(const char* path, struct stat* st) {
    FAULT(Op::Stat, -1);
    return PosixFileOperations::stat(path, st);
}

int FaultyFileOperations::access(const char* path, int mode) {
    FAULT(Op::Access, -1);
    return PosixFileOperations::access(path, mode);
}

std::optional<std::string> FaultyFileOperations::realPath(const char* path) {
    FAULT(Op::RealPath, std::nullopt);
    return PosixFileOperations::realPath(path);
}

std::optional<std::vector<std::string>> FaultyFileOperations::list(const char* folder) {
    FAULT(Op::List, std::nullopt);
    return PosixFileOperations::list(folder);
}

int FaultyFileOperations::openForReading(const char* path) {
    FAULT(Op::OpenForReading, -1);
    return PosixFileOperations::openForReading(path);
}

int FaultyFileOperations::createExclusive(const char* path, mode_t mode) {
    FAULT(Op::CreateExclusive, -1);
    return PosixFileOperations::createExclusive(path, mode);
}

int FaultyFileOperations::makeFolder(const char* path, mode_t mode) {
    FAULT(Op::MakeFolder, -1);
    return PosixFileOperations::makeFolder(path, mode);
}

int FaultyFileOperations::makeLink(const char* target, const char* path) {
    FAULT(Op::MakeLink, -1);
    return PosixFileOperations::makeLink(target, path);
}

ssize_t FaultyFileOperations::readLink(const char* path, char* buffer, size_t size) {
    FAULT(Op::ReadLink, -1);
    return PosixFileOperations::readLink(path, buffer, size);
}

int FaultyFileOperations::renameNoReplace(const char* from, const char* to) {
    FAULT(Op::RenameNoReplace, -1);
    {
        std::lock_guard lock(m_lock);
        // A prefix match on the path text: nothing is resolved, so `from` must be spelled as the
        // folder was. An injected fault has already returned above and takes precedence over
        // EXDEV.
        if (!m_otherDevice.empty() && std::string(from).rfind(m_otherDevice, 0) == 0) {
            errno = EXDEV;
            return -1;
        }
    }
    return PosixFileOperations::renameNoReplace(from, to);
}

int FaultyFileOperations::renameReplacing(const char* from, const char* to) {
    FAULT(Op::RenameReplacing, -1);
    return PosixFileOperations::renameReplacing(from, to);
}

ssize_t FaultyFileOperations::copyRange(int in, int out, size_t length) {
    FAULT(Op::CopyRange, -1);
    return PosixFileOperations::copyRange(in, out, length);
}

ssize_t FaultyFileOperations::read(int fd, void* buffer, size_t size) {
    FAULT(Op::Read, -1);
    return PosixFileOperations::read(fd, buffer, size);
}

ssize_t FaultyFileOperations::write(int fd, const void* buffer, size_t size) {
    FAULT(Op::Write, -1);
    return PosixFileOperations::write(fd, buffer, size);
}

int FaultyFileOperations::fstat(int fd, struct stat* st) {
    FAULT(Op::Fstat, -1);
    return PosixFileOperations::fstat(fd, st);
}

int FaultyFileOperations::sync(int fd) {
    FAULT(Op::Sync, -1);
    return PosixFileOperations::sync(fd);
}

int FaultyFileOperations::close(int fd) {
    // The descriptor is released even when the close reports a failure.
    const int e = enter(Op::Close);
    // The real close runs before errno is set, since it may change errno itself.
    const int result = PosixFileOperations::close(fd);
    if (e == 0) return result;
    errno = e;
    return -1;
}

int FaultyFileOperations::changeMode(const char* path, mode_t mode) {
    FAULT(Op::ChangeMode, -1);
    return PosixFileOperations::changeMode(path, mode);
}

int FaultyFileOperations::setTimes(const char* path, const struct timespec times[2]) {
    FAULT(Op::SetTimes, -1);
    return PosixFileOperations::setTimes(path, times);
}

int FaultyFileOperations::copyAttributes(const char* from, const char* to) {
    // An injected failure returns 1 here, not the -1 of the other int operations.
    FAULT(Op::CopyAttributes, 1);
    return PosixFileOperations::copyAttributes(from, to);
}

int FaultyFileOperations::unlink(const char* path) {
    FAULT(Op::Unlink, -1);
    return PosixFileOperations::unlink(path);
}

int FaultyFileOperations::removeFolder(const char* path) {
    FAULT(Op::RemoveFolder, -1);
    return PosixFileOperations::removeFolder(path);
}

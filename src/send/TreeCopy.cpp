/*
 * Copies a file, link or folder tree under a temporary name and gives it its final name only once
 * it is whole. run creates the staged entry, copyEntry fills it, going down through copyChildren
 * for folders, and place renames it to the first free name. On the way m_created collects the
 * target entries and m_copied the source entries with the state they had. A failed run leaves its
 * entries for removeCreated to delete; removeSource turns a finished copy into a move.
 */
#include "send/TreeCopy.h"

#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FileOperations.h"
#include "send/TransferContext.h"

namespace {

// 8 MiB for one kernel copy. Cancelling and progress are looked at between two such calls, so a
// larger value makes both slower to react.
constexpr size_t kKernelChunk = 8 << 20;
constexpr size_t kBufferSize = 1 << 20;
constexpr int kMostNames = 10000;
constexpr int kMostTemporaryNames = 100;

// The temporaries of copies made on this machine: the host in the name, so
// that a folder shared with other machines loses none of their copies under way.
std::string temporaryPrefix() {
    char host[256] = {};
    // One byte is held back so that the zeroed last one still ends a host name that was cut short.
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return std::string(".brimlet-part-") + host + "-";
}

// The host, then this process, then a random part.
std::string temporaryName() {
    // Enough for the longest case: 20 characters of a long, a dash, 16 hex digits and the ending
    // zero make 38.
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, "%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(QRandomGenerator::system()->generate64()));
    return temporaryPrefix() + suffix;
}

// Must be called straight after the failed operation, before another call can change errno.
TransferError lastError() {
    return {errno, {}};
}

std::string join(const std::string& folder, const std::string& name) {
    // The folder must not be empty, as back() needs a character; for the root "/" no second slash
    // is added.
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

std::string baseName(const std::string& path) {
    // Expects no trailing slash: "/a/b" gives "b", but "/a/b/" would give an empty name.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sameTimes(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The entry is still the one that was copied: folders change their times as
// their copied children go, so only files are held to their size and times.
bool unchanged(const struct stat& was, const struct stat& now) {
    if (was.st_dev != now.st_dev || was.st_ino != now.st_ino ||
        (was.st_mode & S_IFMT) != (now.st_mode & S_IFMT))
        return false;
    if (S_ISDIR(was.st_mode)) return true;
    // The change time also moves when the mode changes or when a write is hidden by setting the
    // modification time back.
    return was.st_size == now.st_size && sameTimes(was.st_mtim, now.st_mtim) &&
           sameTimes(was.st_ctim, now.st_ctim);
}

}  // namespace

QString TransferError::describe() const {
    if (!text.isEmpty()) return text;
    char buffer[256];
    // The GNU strerror_r may return a text of its own and leave the buffer untouched, so its
    // result is used and not the buffer.
    return QString::fromLocal8Bit(strerror_r(code, buffer, sizeof buffer));
}

TreeCopy::TreeCopy(FileOperations& fs, TransferContext& context) : m_fs(fs), m_context(context) {}

bool TreeCopy::isTransferable(mode_t mode) {
    // Expects the mode from lstat, so that a link counts as a link and not as what it points to.
    return S_ISREG(mode) || S_ISDIR(mode) || S_ISLNK(mode);
}

TransferError TreeCopy::refused(const std::string& path) {
    return {ENOTSUP,
            QString::fromUtf8("„%1” to potok, gniazdo lub urządzenie – takich plików nie przesyłam")
                .arg(QString::fromLocal8Bit(baseName(path).c_str()))};
}

std::string TreeCopy::candidateName(const std::string& name, int n) {
    if (n < 2) return name;
    // The extension follows the last dot, unless that dot opens the name.
    const size_t dot = name.find_last_of('.');
    const std::string number = " " + std::to_string(n);
    // With n = 2, "a.tar.gz" becomes "a.tar 2.gz" and ".profile" becomes ".profile 2".
    if (dot == std::string::npos || dot == 0) return name + number;
    return name.substr(0, dot) + number + name.substr(dot);
}

// Tries each candidate by creating it, so no other program can take the name between a test and
// its use. `create` must return 0 or set errno: EEXIST moves on to the next number, anything else
// ends the search.
std::optional<TransferError> TreeCopy::createUnique(
    const std::string& folder, const std::string& name,
    const std::function<int(const std::string& path)>& create, std::string* created) {
    for (int n = 1; n <= kMostNames; ++n) {
        const std::string path = join(folder, candidateName(name, n));
        if (create(path) == 0) {
            *created = path;
            return std::nullopt;
        }
        if (errno != EEXIST) return lastError();
    }
    return TransferError{EEXIST, {}};
}

std::optional<TransferError> TreeCopy::run(const std::string& source, const std::string& folder) {
    struct stat st;
    if (m_fs.lstat(source.c_str(), &st) != 0) return lastError();
    if (!isTransferable(st.st_mode)) return refused(source);
    int fd = -1;
    std::string staged;
    // A taken name brings a new random one, for at most 101 attempts (n from 0 to 100); any other
    // error ends the loop at once.
    for (int n = 0; staged.empty(); ++n) {
        const std::string path = join(folder, temporaryName());
        const auto error = create(source, st, path, &fd);
        if (!error)
            staged = path;
        else if (error->code != EEXIST || n == kMostTemporaryNames)
            return error;
    }
    // Listed before any content is copied, so that a copy that fails halfway can still be found
    // and removed.
    m_created.push_back(staged);
    if (auto error = copyEntry(source, st, staged, fd)) return error;
    return place(staged, folder, baseName(source), S_ISDIR(st.st_mode));
}

std::optional<TransferError> TreeCopy::place(const std::string& staged, const std::string& folder,
                                             const std::string& name, bool isFolder) {
    auto error = createUnique(
        folder, name,
        [&](const std::string& path) { return m_fs.renameNoReplace(staged.c_str(), path.c_str()); },
        &m_target);
    if (error && (error->code == EINVAL || error->code == ENOSYS)) {
        // A file system that cannot rename without replacing (NFS): the name
        // is taken with an empty entry of our own first, then replaced.
        error = createUnique(
            folder, name,
            [&](const std::string& path) {
                // The placeholder is of the same kind as the staged entry, because a rename puts a
                // folder only over an empty folder, and a file or link only over something that is
                // no folder.
                if (isFolder) return m_fs.makeFolder(path.c_str(), S_IRWXU);
                const int fd = m_fs.createExclusive(path.c_str(), S_IRUSR | S_IWUSR);
                return fd < 0 ? -1 : m_fs.close(fd);
            },
            &m_target);
        if (!error && m_fs.renameReplacing(staged.c_str(), m_target.c_str()) != 0) {
            // The error is kept first, since removing the placeholder may change errno.
            error = lastError();
            if (isFolder)
                m_fs.removeFolder(m_target.c_str());
            else
                m_fs.unlink(m_target.c_str());
        }
    }
    if (error) return error;
    // Whole under its own name now: nothing of it is removed any more.
    m_created.clear();
    // The rename itself on disk; a file system that cannot sync a folder
    // costs only that.
    const int dir = m_fs.openForReading(folder.c_str());
    if (dir >= 0) {
        m_fs.sync(dir);
        m_fs.close(dir);
    }
    return std::nullopt;
}

void TreeCopy::removeLeftovers(FileOperations& fs, const std::string& folder) {
    const auto names = fs.list(folder.c_str());
    if (!names) return;
    const std::string prefix = temporaryPrefix();
    // The closing dash keeps process 12 from taking the names of process 123 for its own. Names of
    // this process are spared, as their copies may still be under way.
    const std::string ours = prefix + std::to_string(::getpid()) + "-";
    for (const std::string& name : *names)
        if (name.compare(0, prefix.size(), prefix) == 0 && name.compare(0, ours.size(), ours) != 0)
            removeTree(fs, join(folder, name));
}

void TreeCopy::removeTree(FileOperations& fs, const std::string& path) {
    struct stat st;
    if (fs.lstat(path.c_str(), &st) != 0) return;
    // A link to a folder is no folder to lstat, so the link itself is removed and what it points
    // to stays.
    if (!S_ISDIR(st.st_mode)) {
        fs.unlink(path.c_str());
        return;
    }
    if (const auto names = fs.list(path.c_str()))
        for (const std::string& name : *names) removeTree(fs, join(path, name));
    fs.removeFolder(path.c_str());
}

// Makes the empty entry for a file or folder, or the finished link. Only a regular file sets *fd,
// which copyFile later closes.
std::optional<TransferError> TreeCopy::create(const std::string& source, const struct stat& st,
                                              const std::string& target, int* fd) {
    if (S_ISREG(st.st_mode)) {
        // Private until its data and mode are in place.
        *fd = m_fs.createExclusive(target.c_str(), S_IRUSR | S_IWUSR);
        if (*fd < 0) return lastError();
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        // The owner needs write access while the children are added; the source's own mode,
        // perhaps read-only, follows in carryMetadata.
        if (m_fs.makeFolder(target.c_str(), S_IRWXU) != 0) return lastError();
        return std::nullopt;
    }
    // Some file systems, such as /proc, report size 0 for a link, hence PATH_MAX in that case.
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    const ssize_t length = m_fs.readLink(source.c_str(), link.data(), link.size());
    if (length < 0) return lastError();
    // The text read from a link has no ending zero, so it is cut to the length returned.
    link.resize(static_cast<size_t>(length));
    if (m_fs.makeLink(link.c_str(), target.c_str()) != 0) return lastError();
    return std::nullopt;
}

std::optional<TransferError> TreeCopy::copyEntry(const std::string& source, const struct stat& st,
                                                 const std::string& target, int fd) {
    if (S_ISREG(st.st_mode)) {
        if (auto error = copyFile(source, st, fd, target)) return error;
    } else if (S_ISDIR(st.st_mode)) {
        if (auto error = copyChildren(source, target)) return error;
        // Comes after the children: adding them would change the folder's times again, and a
        // read-only mode would refuse them.
        carryMetadata(source, st, target);
    } else {
        carryMetadata(source, st, target);
    }
    // Reached only when the entry was copied whole, and for a folder after all its children. The
    // list thus runs from the inside out, the order in which removeSource can delete.
    m_copied.push_back({source, st});
    return std::nullopt;
}

std::optional<TransferError> TreeCopy::copyChildren(const std::string& source,
                                                    const std::string& target) {
    const auto names = m_fs.list(source.c_str());
    if (!names) return lastError();
    for (const std::string& name : *names) {
        if (m_context.isCancelled()) return TransferError{ECANCELED, {}};
        const std::string from = join(source, name);
        const std::string to = join(target, name);
        struct stat st;
        // Taken before the content is read, so that a change made during the copy shows when
        // removeSource compares.
        if (m_fs.lstat(from.c_str(), &st) != 0) return lastError();
        if (!isTransferable(st.st_mode)) return refused(from);
        int fd = -1;
        if (auto error = create(from, st, to, &fd)) return error;
        m_created.push_back(to);
        if (auto error = copyEntry(from, st, to, fd)) return error;
    }
    return std::nullopt;
}

std::optional<TransferError> TreeCopy::copyFile(const std::string& source, const struct stat& st,
                                                int out, const std::string& target) {
    // `out` belongs to this method from here on and is closed on every path, also when the source
    // cannot be opened.
    const int in = m_fs.openForReading(source.c_str());
    std::optional<TransferError> error;
    if (in < 0) {
        error = lastError();
    } else {
        error = copyData(in, out);
        m_fs.close(in);
    }
    // On disk before the copy takes its name (and a move deletes the source).
    if (!error && m_fs.sync(out) != 0) error = lastError();
    // A network file system may report a failed write only at close.
    if (m_fs.close(out) != 0 && !error) error = lastError();
    if (error) return error;
    // Comes after the last write, which would otherwise replace the modification time set here.
    carryMetadata(source, st, target);
    return std::nullopt;
}

std::optional<TransferError> TreeCopy::copyData(int in, int out) {
    // Starts with kernel copies; once these are refused, the rest of the file goes through the
    // buffer, which is allocated only then.
    bool kernel = true;
    std::vector<char> buffer;
    for (;;) {
        if (m_context.isCancelled()) return TransferError{ECANCELED, {}};
        ssize_t n = 0;
        if (kernel) {
            n = m_fs.copyRange(in, out, kKernelChunk);
            // Not across these file systems: both offsets stay where they
            // were, so plain reads and writes go on from there.
            if (n < 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
                kernel = false;
                continue;
            }
        } else {
            if (buffer.empty()) buffer.resize(kBufferSize);
            n = m_fs.read(in, buffer.data(), buffer.size());
            // A write may take only a part: if 400 of 1000 bytes went out, the next one starts at
            // 400 with 600 left. After a failed read the loop is skipped, so errno still holds
            // that error for the checks below.
            for (ssize_t written = 0; n > 0 && written < n;) {
                const ssize_t w =
                    m_fs.write(out, buffer.data() + written, static_cast<size_t>(n - written));
                if (w < 0 && errno == EINTR) continue;
                if (w < 0) return lastError();
                written += w;
            }
        }
        // An interrupted call moved nothing, so the round is repeated, with another look at the
        // cancel flag.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return std::nullopt;
        m_context.addWritten(n);
        m_context.reportProgress(false);
    }
}

void TreeCopy::carryMetadata(const std::string& source, const struct stat& st,
                             const std::string& target) {
    // Extended attributes and access control lists are carried where the
    // target file system takes them.
    m_fs.copyAttributes(source.c_str(), target.c_str());
    // Changing the mode of a link would commonly reach the file it points to, so links are left
    // out. The mask keeps the permission, set-id and sticky bits and drops the file type. A
    // failure clears m_complete but does not end the copy.
    if (!S_ISLNK(st.st_mode) && m_fs.changeMode(target.c_str(), st.st_mode & 07777) != 0)
        m_complete = false;
    // Access time first, then modification time, the order utimensat expects.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (m_fs.setTimes(target.c_str(), times) != 0) m_complete = false;
}

void TreeCopy::removeCreated() {
    // Goes backwards because a folder is listed before its children and must be empty when its
    // turn comes. After a successful place the list is empty and nothing is touched.
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
        struct stat st;
        if (m_fs.lstat(it->c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            m_fs.removeFolder(it->c_str());
        else
            m_fs.unlink(it->c_str());
    }
    m_created.clear();
}

std::optional<TransferError> TreeCopy::removeSource() {
    // Deletes only what is listed as copied and stops at the first entry that changed or fails.
    // Entries deleted before that stay deleted; they exist whole in the copy.
    for (const Copied& entry : m_copied) {
        struct stat now;
        if (m_fs.lstat(entry.path.c_str(), &now) != 0) return lastError();
        if (!unchanged(entry.st, now))
            return TransferError{EBUSY,
                                 QString::fromUtf8("„%1” zmienił się w trakcie przenoszenia")
                                     .arg(QString::fromLocal8Bit(baseName(entry.path).c_str()))};
        const int result = S_ISDIR(now.st_mode) ? m_fs.removeFolder(entry.path.c_str())
                                                : m_fs.unlink(entry.path.c_str());
        if (result != 0) return lastError();
    }
    return std::nullopt;
}

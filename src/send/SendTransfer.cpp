/*
 * Copies or moves local files and folders into one destination folder, one after another, and
 * reports moved and skipped items as indexes into the given list. After checking the folder and
 * measuring every source, run lets placement skip what needs no transfer, tries moveByRename for a
 * move within one device, and leaves the rest to copy. The helpers read the folder path and its
 * stat from members that run fills first, so they can't be used before it.
 */
#include "send/SendTransfer.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "platform/FileOperations.h"
#include "send/TransferContext.h"

namespace {

// Inode numbers are unique only within one device, so both fields must match.
bool sameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash, npos + 1 wraps to 0 and the whole path is returned.
std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Keeps the count and indexes gathered so far, so a failure on the third file still tells which of
// the first two were moved.
TransferOutcome failed(TransferOutcome outcome, const QString& message) {
    outcome.kind = TransferOutcome::Kind::Failed;
    outcome.message = message;
    return outcome;
}

}  // namespace

SendTransfer::SendTransfer(FileOperations& fs, TransferContext& context)
    : m_fs(fs), m_context(context) {}

TransferOutcome SendTransfer::run(const QList<QUrl>& urls, const SendDestination& destination,
                                  bool move) {
    TransferOutcome outcome;
    const auto folder = destination.resolveFolder();
    const QString unreachable = QString::fromUtf8("Brak połączenia z „%1”").arg(destination.name);
    if (!folder) return failed(outcome, unreachable);
    m_folder = QFile::encodeName(*folder).toStdString();
    // Creating an entry in a folder takes both write and search permission on it.
    if (m_fs.access(m_folder.c_str(), W_OK | X_OK) != 0)
        return failed(outcome, QString::fromUtf8("Brak prawa zapisu w „%1”").arg(destination.name));
    if (m_fs.stat(m_folder.c_str(), &m_folderStat) != 0) return failed(outcome, unreachable);
    m_folderReal = m_fs.realPath(m_folder.c_str()).value_or(m_folder);

    std::vector<std::string> sources;
    QList<qint64> sizes;
    qint64 total = 0;
    for (const QUrl& url : urls) {
        // A dropped folder may come with a trailing slash; the name is its last component.
        sources.push_back(QFile::encodeName(QDir::cleanPath(url.toLocalFile())).toStdString());
        // sizes, sources and urls stay parallel, so index i means the same item in each.
        // Everything is measured before the first transfer, so the total is set before progress is
        // reported.
        sizes.append(itemSize(sources.back()));
        total += sizes.back();
    }
    m_context.setTotal(total);
    if (m_context.sizesReport) m_context.sizesReport(sizes);
    m_context.reportProgress(true);

    qint64 finished = 0;
    for (int i = 0; i < static_cast<int>(sources.size()); ++i) {
        if (m_context.isCancelled()) {
            outcome.kind = TransferOutcome::Kind::Cancelled;
            return outcome;
        }
        const std::string& source = sources[static_cast<size_t>(i)];
        struct stat st;
        // lstat describes a link itself, not what it points to.
        if (m_fs.lstat(source.c_str(), &st) != 0)
            return failed(outcome, TransferError{errno, {}}.describe());
        if (placement(source, st) == Placement::InPlace) {
            outcome.skipped.append(i);
            // Skipped bytes count as finished too. With sizes 10 and 30 and the first item
            // skipped, the second starts at 10 and ends at the total of 40.
            finished += sizes[i];
            continue;
        }
        if (!TreeCopy::isTransferable(st.st_mode))
            return failed(outcome, TreeCopy::refused(source).describe());
        // True means the item has to be copied, which holds for every plain copy as well.
        // moveByRename may still turn it true, hence the separate test further down instead of an
        // else.
        bool crossDevice = !move || st.st_dev != m_folderStat.st_dev;
        if (!crossDevice) {
            if (auto error = moveByRename(source, &crossDevice))
                return failed(outcome, error->describe());
            if (!crossDevice) outcome.moved.append(i);
        }
        if (crossDevice) {
            m_context.beginItem(finished);
            if (auto error = copy(source, move, i, &outcome)) {
                // Asked before the error is reported, so a copy that fails after a cancel ends as
                // Cancelled, not Failed.
                if (m_context.isCancelled()) {
                    outcome.kind = TransferOutcome::Kind::Cancelled;
                    return outcome;
                }
                return failed(outcome, error->describe());
            }
        }
        ++outcome.count;
        finished += sizes[i];
        m_context.beginItem(finished);
        m_context.reportProgress(true);
    }
    // Reached after all items were handled: the copies exist and are counted, but at least one
    // original of a move stayed behind.
    if (!m_kept.isEmpty()) return failed(outcome, m_kept);
    return outcome;
}

// InPlace covers three cases: the source is the destination folder, contains it (copying would put
// a folder inside itself), or already lies directly in it.
SendTransfer::Placement SendTransfer::placement(const std::string& source, const struct stat& st) {
    // Compared by device and inode on resolved paths, so that links and
    // other spellings of a path are seen through.
    if (sameEntry(st, m_folderStat)) return Placement::InPlace;
    struct stat up;
    if (S_ISDIR(st.st_mode)) {
        // For "/mnt/a/b" this tests "/mnt/a", "/mnt" and finally "/", which ends the loop.
        for (std::string path = m_folderReal; path != "/";) {
            path = parentOf(path);
            if (m_fs.stat(path.c_str(), &up) == 0 && sameEntry(up, st)) return Placement::InPlace;
        }
    }
    // Only the parent is resolved, so a link is judged by where it lies and not by where it leads.
    const auto parent = m_fs.realPath(parentOf(source).c_str());
    if (parent && m_fs.stat(parent->c_str(), &up) == 0 && sameEntry(up, m_folderStat))
        return Placement::InPlace;
    return Placement::Elsewhere;
}

// No error together with *crossDevice set means that nothing was moved and the caller must copy
// instead.
std::optional<TransferError> SendTransfer::moveByRename(const std::string& source,
                                                        bool* crossDevice) {
    std::string target;
    auto error = TreeCopy::createUnique(
        m_folder, baseName(source),
        [&](const std::string& path) { return m_fs.renameNoReplace(source.c_str(), path.c_str()); },
        &target);
    // Another device after all (a bind mount), or a file system that cannot
    // rename without replacing: copy and delete instead.
    if (error && (error->code == EXDEV || error->code == EINVAL)) {
        *crossDevice = true;
        return std::nullopt;
    }
    return error;
}

// An error is returned only when the copying itself failed, after removing what had been created.
// The source is deleted last and only if the copy is complete, so every earlier exit leaves it
// alone.
std::optional<TransferError> SendTransfer::copy(const std::string& source, bool move, int index,
                                                TransferOutcome* outcome) {
    TreeCopy tree(m_fs, m_context);
    if (auto error = tree.run(source, m_folder)) {
        tree.removeCreated();
        return error;
    }
    if (!move) return std::nullopt;
    std::optional<TransferError> kept;
    if (!tree.complete())
        kept = TransferError{EPERM, QString::fromUtf8("nie udało się przenieść uprawnień ani dat")};
    else
        kept = tree.removeSource();
    if (!kept) {
        outcome->moved.append(index);
    } else if (m_kept.isEmpty()) {
        // Only the first such reason is kept. The item still counts as transferred, and the loop
        // in run goes on to the next one.
        m_kept = QString::fromUtf8("Skopiowano, ale oryginał „%1” został na miejscu: %2")
                     .arg(QFile::decodeName(baseName(source).c_str()), kept->describe());
    }
    return std::nullopt;
}

// Links and anything that can't be read count as 0, so a folder with files of 100 and 50 bytes and
// a link gives 150. Since links aren't followed, one that points back up can't make the recursion
// endless.
qint64 SendTransfer::itemSize(const std::string& path) {
    struct stat st;
    if (m_fs.lstat(path.c_str(), &st) != 0) return 0;
    if (S_ISREG(st.st_mode)) return st.st_size;
    if (!S_ISDIR(st.st_mode)) return 0;
    qint64 sum = 0;
    if (const auto names = m_fs.list(path.c_str()))
        for (const std::string& name : *names) sum += itemSize(path + '/' + name);
    return sum;
}

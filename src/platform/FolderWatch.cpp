#include "platform/FolderWatch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSocketNotifier>
#include <algorithm>
#include <optional>

namespace {

constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// A parent only matters while the folder below it is missing.
constexpr uint32_t kParentEvents = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// The folder that holds a link on the way to a watched folder: the link may
// be removed, replaced or pointed elsewhere.
constexpr uint32_t kLinkHolderEvents = kParentEvents | IN_DELETE | IN_MOVED_FROM;
// Entry events that may change what a path leads to.
constexpr uint32_t kEntryEvents = IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM;

// The folder itself when it exists, else its nearest existing parent.
QString nearestExisting(const QString& folder) {
    QString path = QDir::cleanPath(folder);
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path) return {};
        path = parent;
    }
    return path;
}

// The folders that hold a link on the way to `path`, the nearest existing
// folder of a watched one. A link's own target is not walked: it is watched
// where it leads.
QStringList linkHolders(const QString& path) {
    QStringList holders;
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    QString prefix;
    for (const QString& part : parts) {
        const QString holder = prefix.isEmpty() ? QStringLiteral("/") : prefix;
        prefix += '/' + part;
        struct stat st {};
        if (::lstat(QFile::encodeName(prefix).constData(), &st) != 0) break;
        if (S_ISLNK(st.st_mode)) holders.append(holder);
    }
    return holders;
}

// The device and inode of the folder a path leads to; none when it leads
// nowhere.
std::optional<QPair<quint64, quint64>> identity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return QPair<quint64, quint64>(st.st_dev, st.st_ino);
}

}  // namespace

FolderWatch::FolderWatch(QObject* parent) : QObject(parent) {
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FolderWatch::read);
}

FolderWatch::~FolderWatch() {
    if (m_fd >= 0) ::close(m_fd);
}

void FolderWatch::setFolders(const QStringList& folders) {
    m_folders.clear();
    m_folderSet.clear();
    for (const QString& folder : folders) {
        m_folders.append(QDir::cleanPath(folder));
        m_folderSet.insert(m_folders.last());
    }
    rewatch();
}

void FolderWatch::setFiles(const QStringList& files) {
    if (m_fd < 0) return;
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (files.contains(it.value())) {
            ++it;
            continue;
        }
        inotify_rm_watch(m_fd, it.key());
        it = m_files.erase(it);
    }
    for (const QString& file : files) {
        if (std::find(m_files.cbegin(), m_files.cend(), file) != m_files.cend()) continue;
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(file).constData(),
                                         IN_MODIFY | IN_DONT_FOLLOW);
        if (wd >= 0) m_files.insert(wd, file);
    }
}

void FolderWatch::rewatch() {
    if (m_fd < 0) return;
    // The paths to watch with their events, in the order of the folders.
    QStringList order;
    QHash<QString, uint32_t> wanted;
    const auto want = [&](const QString& path, uint32_t mask) {
        if (!wanted.contains(path)) order.append(path);
        wanted[path] |= mask;
    };
    for (const QString& folder : std::as_const(m_folders)) {
        const QString path = nearestExisting(folder);
        if (path.isEmpty()) continue;
        want(path, path == folder ? kFolderEvents : kParentEvents);
        for (const QString& holder : linkHolders(path)) want(holder, kLinkHolderEvents);
    }
    // Paths that lead to one folder share its watch: the kernel gives them one.
    QList<Watch> groups;
    for (const QString& path : std::as_const(order)) {
        const auto id = identity(path);
        if (!id) continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const Watch& watch) { return watch.identity == *id; });
        if (group == groups.end()) group = groups.insert(groups.end(), Watch{{}, 0, *id});
        group->paths.append(path);
        group->mask |= wanted.value(path);
    }
    for (auto it = m_watched.begin(); it != m_watched.end();) {
        const bool kept = std::any_of(groups.cbegin(), groups.cend(), [&](const Watch& watch) {
            return watch.identity == it->identity;
        });
        if (kept) {
            ++it;
            continue;
        }
        inotify_rm_watch(m_fd, it.key());
        it = m_watched.erase(it);
    }
    for (Watch& group : groups) {
        const auto held = std::find_if(m_watched.begin(), m_watched.end(), [&](const Watch& watch) {
            return watch.identity == group.identity;
        });
        // Thousands of folders: only what changed goes to the kernel.
        if (held != m_watched.end() && held->mask == group.mask) {
            held->paths = group.paths;
            continue;
        }
        // Adding again replaces the mask of a folder already watched.
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(group.paths.first()).constData(),
                                         group.mask | IN_ONLYDIR);
        if (wd < 0) continue;
        if (held != m_watched.end() && held.key() != wd) {
            // The path led elsewhere by the time it was added.
            inotify_rm_watch(m_fd, held.key());
            m_watched.erase(held);
        }
        m_watched.insert(wd, group);
    }
}

bool FolderWatch::leadsToFolder(const QString& path) const {
    return std::any_of(m_folders.cbegin(), m_folders.cend(), [&](const QString& folder) {
        return folder == path || folder.startsWith(path + "/");
    });
}

void FolderWatch::read() {
    alignas(inotify_event) char buffer[16 * 1024];
    QSet<QString> changedFolders;
    // The names events gave, per folder, as the file system spells them.
    QHash<QString, QSet<QByteArray>> changedNames;
    QSet<QString> wholeFolders;  // any entry of these may have changed
    QStringList written;
    QStringList movedIn;
    QSet<QString> modified;
    bool layoutChanged = false;
    while (true) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (const auto file = m_files.constFind(event->wd); file != m_files.constEnd()) {
                if (event->mask & IN_MODIFY) modified.insert(file.value());
                if (event->mask & IN_IGNORED) m_files.erase(file);  // the file is gone
                continue;
            }
            const auto watch = m_watched.constFind(event->wd);
            // The end of a watch taken away by rewatch() changes nothing.
            if ((event->mask & IN_IGNORED) && watch == m_watched.cend()) continue;
            if (event->mask & (IN_IGNORED | IN_MOVE_SELF | IN_DELETE_SELF)) {
                // Gone, or moved away: watched again by path below. What is
                // made again at the path is another folder, even when it
                // gets the same inode.
                if (event->mask & IN_MOVE_SELF) inotify_rm_watch(m_fd, event->wd);
                m_watched.remove(event->wd);
                layoutChanged = true;
                continue;
            }
            if (event->mask & IN_Q_OVERFLOW) {
                layoutChanged = true;
                continue;
            }
            if (watch == m_watched.cend()) continue;
            const QByteArray name = event->len > 0 ? QByteArray(event->name) : QByteArray();
            for (const QString& path : watch->paths) {
                // A watched folder made, or a link on the way to one changed.
                if ((event->mask & kEntryEvents) && !name.isEmpty() &&
                    leadsToFolder(path + "/" + QFile::decodeName(name)))
                    layoutChanged = true;
                if (!m_folderSet.contains(path)) continue;
                changedFolders.insert(path);
                if (name.isEmpty()) continue;
                changedNames[path].insert(name);
                if (event->mask & IN_CLOSE_WRITE)
                    written.append(path + "/" + QFile::decodeName(name));
                if (event->mask & IN_MOVED_TO) movedIn.append(path + "/" + QFile::decodeName(name));
            }
        }
    }
    if (layoutChanged) {
        rewatch();
        // A folder may have appeared with files already in it: any of its
        // entries may be new.
        for (const QString& folder : std::as_const(m_folders)) {
            if (!QFileInfo(folder).isDir()) continue;
            changedFolders.insert(folder);
            wholeFolders.insert(folder);
        }
    }
    for (const QString& folder : std::as_const(changedFolders)) {
        emit changed(folder);
        // An event of the folder itself names no entry.
        if (wholeFolders.contains(folder))
            emit entriesChanged(folder, {});
        else if (const auto names = changedNames.constFind(folder); names != changedNames.cend())
            emit entriesChanged(folder, names->values());
    }
    for (const QString& path : std::as_const(written)) emit fileWritten(path);
    for (const QString& path : std::as_const(movedIn)) emit fileMovedIn(path);
    for (const QString& path : std::as_const(modified)) emit fileModified(path);
}

#include "platform/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSocketNotifier>
#include <algorithm>

namespace {

constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// A parent only matters while the folder below it is missing.
constexpr uint32_t kParentEvents = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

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
    QHash<QString, uint32_t> wanted;
    for (const QString& folder : std::as_const(m_folders)) {
        const QString path = nearestExisting(folder);
        if (path.isEmpty()) continue;
        wanted[path] |= path == folder ? kFolderEvents : kParentEvents;
    }
    for (auto it = m_watched.begin(); it != m_watched.end();) {
        if (wanted.contains(it.value())) {
            ++it;
            continue;
        }
        inotify_rm_watch(m_fd, it.key());
        m_masks.remove(it.value());
        it = m_watched.erase(it);
    }
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        // Thousands of folders: only what changed goes to the kernel.
        if (m_masks.value(it.key()) == it.value()) continue;
        // Adding again replaces the mask of a path already watched.
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(it.key()).constData(),
                                         it.value() | IN_ONLYDIR);
        if (wd < 0) continue;
        m_watched.insert(wd, it.key());
        m_masks.insert(it.key(), it.value());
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
            const QString path = m_watched.value(event->wd);
            // The end of a watch taken away by rewatch() changes nothing.
            if ((event->mask & IN_IGNORED) && path.isEmpty()) continue;
            if (event->mask & (IN_IGNORED | IN_MOVE_SELF)) {
                // Gone, or moved away: watched again by path below.
                if (event->mask & IN_MOVE_SELF) inotify_rm_watch(m_fd, event->wd);
                m_masks.remove(path);
                m_watched.remove(event->wd);
                layoutChanged = true;
                continue;
            }
            if (event->mask & (IN_DELETE_SELF | IN_Q_OVERFLOW)) {
                // What is made again at the path is another folder to watch.
                if (event->mask & IN_DELETE_SELF) m_masks.remove(path);
                layoutChanged = true;
                continue;
            }
            if (path.isEmpty()) continue;
            // A watched folder made inside another one, or a folder on the
            // way to it, is watched itself from now on.
            if ((event->mask & (IN_CREATE | IN_MOVED_TO)) && event->len > 0 &&
                leadsToFolder(path + "/" + QFile::decodeName(event->name)))
                layoutChanged = true;
            if (!m_folderSet.contains(path)) {
                layoutChanged = true;  // something appeared in a parent
                continue;
            }
            changedFolders.insert(path);
            if (event->len == 0) continue;
            const QByteArray name(event->name);
            changedNames[path].insert(name);
            if (event->mask & IN_CLOSE_WRITE) written.append(path + "/" + QFile::decodeName(name));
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
    for (const QString& path : std::as_const(modified)) emit fileModified(path);
}

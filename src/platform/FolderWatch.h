#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// Keeps folders watched whatever happens to them: a folder that does not
// exist yet, or is deleted and made again, is watched through its nearest
// existing parent until it is there. `changed` names a watched folder whose
// entries changed or that appeared; `entriesChanged` says the same with the
// names of the entries that changed (as the file system spells them), so
// that a big folder need not be read whole, and no names when any entry may
// have (the folder appeared, or the kernel dropped events); `fileWritten`
// names a file of one that a writer closed after writing, `fileMovedIn` one
// that was moved into it (written elsewhere and renamed). Single files can
// be watched for writes too: `fileModified` names one that was written to.
// A folder that is a link is watched where it leads, and the folder holding
// the link is watched too, so that the link changed, removed or replaced by
// a real folder moves the watch; folders that lead to the same place share
// one watch. Events are read on the main thread without blocking.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(QObject* parent = nullptr);
    ~FolderWatch() override;

    void setFolders(const QStringList& folders);
    QStringList folders() const { return m_folders; }
    // Files of the watched folders to hear every write to, not only a writer
    // closing them.
    void setFiles(const QStringList& files);

signals:
    void changed(const QString& folder);
    void entriesChanged(const QString& folder, const QList<QByteArray>& names);
    void fileWritten(const QString& path);
    void fileMovedIn(const QString& path);
    void fileModified(const QString& path);

private:
    void rewatch();
    void read();
    // `path` is a watched folder or lies on the way to one.
    bool leadsToFolder(const QString& path) const;

    // What one inotify watch covers: the paths that lead to one folder, the
    // events asked for them, and that folder's identity.
    struct Watch {
        QStringList paths;
        uint32_t mask = 0;
        QPair<quint64, quint64> identity;  // device and inode
    };

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QStringList m_folders;
    QSet<QString> m_folderSet;    // the same, to find one among thousands
    QHash<int, Watch> m_watched;  // by inotify watch
    QHash<int, QString> m_files;  // the same, for single files
};

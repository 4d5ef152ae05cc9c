#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// Keeps folders watched whatever happens to them: a folder that does not
// exist yet, or is deleted and made again, is watched through its nearest
// existing parent until it is there. `changed` names a watched folder whose
// entries changed or that appeared; `fileWritten` names a file of one that a
// writer closed after writing. Events are read on the main thread without
// blocking.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(QObject* parent = nullptr);
    ~FolderWatch() override;

    void setFolders(const QStringList& folders);
    QStringList folders() const { return m_folders; }

signals:
    void changed(const QString& folder);
    void fileWritten(const QString& path);

private:
    void rewatch();
    void read();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QStringList m_folders;
    QHash<int, QString> m_watched;  // inotify watch → the path it watches
};

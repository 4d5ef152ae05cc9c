#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "platform/linux/DesktopEntries.h"

class FolderWatch;
class PlatformTimer;
class SerialQueue;

// The installed desktop entries kept current while the app runs: a program
// installed or removed is read a moment after its applications folder
// changes (a burst of changes is read once), off the main thread, also when
// the folder is made only after the start.
class DesktopEntriesWatch : public QObject {
    Q_OBJECT
public:
    // The XDG applications folders of this session, watched from first use.
    static DesktopEntriesWatch& shared();

    // Reads `folders` now and again after each change.
    explicit DesktopEntriesWatch(const QStringList& folders, QObject* parent = nullptr);
    ~DesktopEntriesWatch() override;

    // Safe from any thread.
    std::shared_ptr<const DesktopEntries> entries() const;

signals:
    // A newer index replaced the one `entries()` gave.
    void changed();

private:
    void folderChanged();
    void reread();

    const QStringList m_folders;
    mutable QMutex m_mutex;
    std::shared_ptr<const DesktopEntries> m_entries;
    FolderWatch* m_watch;
    QPointer<PlatformTimer> m_pending;
    std::unique_ptr<SerialQueue> m_queue;
};

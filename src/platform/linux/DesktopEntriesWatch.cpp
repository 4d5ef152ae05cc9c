#include "platform/linux/DesktopEntriesWatch.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "platform/Clock.h"
#include "platform/FolderWatch.h"
#include "platform/Platform.h"
#include "platform/SerialQueue.h"

namespace {

// A package manager writes an entry, its icons and the MIME cache in one go:
// the changes within this many seconds are read once.
constexpr double kChangeSettle = 0.5;

}  // namespace

DesktopEntriesWatch& DesktopEntriesWatch::shared() {
    static DesktopEntriesWatch watch(
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
    return watch;
}

DesktopEntriesWatch::DesktopEntriesWatch(const QStringList& folders, QObject* parent)
    : QObject(parent),
      m_folders(folders),
      m_entries(std::make_shared<const DesktopEntries>(folders)),
      m_watch(new FolderWatch(this)),
      m_queue(std::make_unique<SerialQueue>("brimlet.desktopentries")) {
    // The first to ask may be a worker thread; the folder events and the
    // rereads they start belong to the main thread.
    if (!parent && QCoreApplication::instance() &&
        thread() != QCoreApplication::instance()->thread())
        moveToThread(QCoreApplication::instance()->thread());
    connect(m_watch, &FolderWatch::changed, this, &DesktopEntriesWatch::folderChanged);
    connect(m_watch, &FolderWatch::fileWritten, this, &DesktopEntriesWatch::folderChanged);
    m_watch->setFolders(m_folders);
}

DesktopEntriesWatch::~DesktopEntriesWatch() {
    m_queue->drain();
}

std::shared_ptr<const DesktopEntries> DesktopEntriesWatch::entries() const {
    const QMutexLocker lock(&m_mutex);
    return m_entries;
}

void DesktopEntriesWatch::folderChanged() {
    if (m_pending) return;
    m_pending = Platform::get<Clock>().after(kChangeSettle, this, [this] { reread(); });
}

void DesktopEntriesWatch::reread() {
    const QStringList folders = m_folders;
    m_queue->run<std::shared_ptr<const DesktopEntries>>(
        this, [folders] { return std::make_shared<const DesktopEntries>(folders); },
        [this](std::shared_ptr<const DesktopEntries> fresh) {
            {
                const QMutexLocker lock(&m_mutex);
                m_entries = std::move(fresh);
            }
            emit changed();
        });
}

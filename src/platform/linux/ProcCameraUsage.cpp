#include "platform/linux/ProcCameraUsage.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <array>

#include "platform/linux/VideoDeviceNodes.h"

std::unique_ptr<CameraUsage> CameraUsage::createDefault() {
    return std::make_unique<ProcCameraUsage>();
}

namespace {

constexpr uint32_t kUseEvents = IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE;
constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

bool isVideoNode(const QString& name) {
    return name.startsWith(QLatin1String("video"));
}

}  // namespace

ProcCameraUsage::ProcCameraUsage(QString procRoot, QString devRoot)
    : m_root(std::move(procRoot)), m_devRoot(std::move(devRoot)) {
    // Changes are announced on the main thread, whichever thread asked first.
    if (QCoreApplication::instance()) moveToThread(QCoreApplication::instance()->thread());
}

ProcCameraUsage::~ProcCameraUsage() {
    if (m_fd >= 0) ::close(m_fd);
}

QList<qint64> ProcCameraUsage::cameraUsers() {
    QList<qint64> users;
    // Nobody holds a camera the machine does not have; the walk through
    // every process's descriptors is the costliest reading of the notch.
    if (!VideoDeviceNodes::present(m_devRoot)) return users;
    const QDir root(m_root);
    // Other users' processes are unreadable: their descriptors are skipped.
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid) continue;
        const QDir fds(root.filePath(entry + "/fd"));
        for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (QFileInfo(fds.filePath(fd)).symLinkTarget().startsWith("/dev/video")) {
                users.append(pid);
                break;
            }
        }
    }
    return users;
}

void ProcCameraUsage::startWatching() {
    if (m_fd >= 0) return;
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ProcCameraUsage::read);
    watchNodes();
}

// Each video node is watched for its openings and closings. A node we may not
// read cannot be watched on its own: then the folder's watch hears every
// opening in it and keeps those of video nodes.
void ProcCameraUsage::watchNodes() {
    for (auto it = m_nodes.begin(); it != m_nodes.end(); it = m_nodes.erase(it))
        inotify_rm_watch(m_fd, it.key());
    bool unwatched = false;
    for (const QString& name : VideoDeviceNodes::list(m_devRoot)) {
        const int wd = inotify_add_watch(
            m_fd, QFile::encodeName(QDir(m_devRoot).filePath(name)).constData(), kUseEvents);
        if (wd >= 0)
            m_nodes.insert(wd, name);
        else
            unwatched = true;
    }
    m_devWatch = inotify_add_watch(m_fd, QFile::encodeName(m_devRoot).constData(),
                                   kFolderEvents | (unwatched ? kUseEvents : 0));
}

void ProcCameraUsage::read() {
    alignas(inotify_event) std::array<char, 4096> buffer;
    bool used = false;
    bool nodesChanged = false;
    ssize_t length;
    while ((length = ::read(m_fd, buffer.data(), buffer.size())) > 0) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->wd != m_devWatch) {
                used = used || (event->mask & kUseEvents);
                continue;
            }
            if (event->len == 0 || !isVideoNode(QFile::decodeName(event->name))) continue;
            if (event->mask & kFolderEvents)
                nodesChanged = true;
            else
                used = true;
        }
    }
    if (nodesChanged) watchNodes();
    if (used || nodesChanged) emit changed();
}

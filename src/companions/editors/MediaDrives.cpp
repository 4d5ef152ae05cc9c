/*
 * Lists the local volumes and measures their write and read speed on request. A test runs on the
 * global thread pool, while the volume list and the speed states are changed on the main thread
 * through posted steps. Each volume's state goes from running, first writing and then reading, to
 * done or failed, after which the volumes are listed again.
 */
#include "companions/editors/MediaDrives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThreadPool>
#include <QUuid>
#include <algorithm>

#include "platform/Clock.h"
#include "platform/FileOperations.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

const QString kWriting = QString::fromUtf8("Zapis…");
const QString kReading = QString::fromUtf8("Odczyt…");

}  // namespace

MediaDrives& MediaDrives::shared() {
    return ServiceRegistry::get<MediaDrives>();
}

void MediaDrives::refresh() {
    QList<LocalVolume> volumes = Platform::get<LocalVolumes>().list();
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const LocalVolume& a, const LocalVolume& b) {
                         // Internal volumes come first, then names in order; volumes equal in both
                         // keep the order they were listed in.
                         if (a.isInternal != b.isInternal) return a.isInternal;
                         return a.name < b.name;
                     });
    m_volumes = volumes;
    emit volumesChanged();
}

void MediaDrives::setTestSize(size_t blockSize, int blocks, qint64 reserve) {
    // Affects tests started later; a running one works on its own copy of the plan.
    m_plan.blockSize = blockSize;
    m_plan.blocks = blocks;
    m_plan.reserve = reserve;
}

std::optional<QString> MediaDrives::testFolder(const QString& mountPoint, FileOperations& files) {
    struct stat volume {};
    if (files.stat(QFile::encodeName(mountPoint).constData(), &volume) != 0) return std::nullopt;
    // The mount point itself is preferred. Home and the temporary folder stand in when it is not
    // writable, but only if they have the same device number, since otherwise another disk would
    // be measured. For "/" that can be the home folder; for a separately mounted drive, a home on
    // another device is rejected.
    for (const QString& folder : {mountPoint, QDir::homePath(), QDir::tempPath()}) {
        const QByteArray path = QFile::encodeName(folder);
        struct stat st {};
        if (files.stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
            st.st_dev == volume.st_dev && files.access(path.constData(), W_OK) == 0)
            return folder;
    }
    return std::nullopt;
}

void MediaDrives::runSpeedTest(const LocalVolume& volume) {
    const QString id = volume.path;
    // One test at a time per volume; the state is set to running before the job is queued, so a
    // second call returns here.
    if (speed(id).kind == SpeedState::Kind::Running) return;
    setSpeed(id, {SpeedState::Kind::Running, kWriting, {}});

    SpeedTest::Plan plan = m_plan;
    plan.name = (kTestFilePrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
                    .toStdString();
    QPointer<MediaDrives> self(this);
    // Hands a step to the main thread, dropped once the model is gone.
    auto post = [self](auto step) {
        // The pointer is tested inside the posted step, on the main thread, and not in the worker,
        // where the model could vanish right after the test.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, step] {
            if (self) step(*self);
        });
    };
    // The platform's monotonic clock, safe to read from the worker.
    const Clock& clock = Platform::get<Clock>();
    QThreadPool::globalInstance()->start([plan, id, post, &clock]() mutable {
        FileOperations& files = Platform::get<FileOperations>();
        std::optional<SpeedTest::Result> result;
        // With no writable folder on the volume the result stays empty, which is reported below as
        // a failure.
        if (const std::optional<QString> folder = testFolder(id, files)) {
            plan.folder = QFile::encodeName(*folder).toStdString();
            result = SpeedTest::run(
                plan, files, [&clock] { return clock.uptime(); },
                [&] {
                    post([id](MediaDrives& drives) {
                        drives.setSpeed(id, {SpeedState::Kind::Running, kReading, {}});
                    });
                });
        }
        // The test file is gone by now, so the volume shows its own free space.
        post([id, result](MediaDrives& drives) {
            drives.setSpeed(id, result ? SpeedState{SpeedState::Kind::Done, {}, *result}
                                       : SpeedState{SpeedState::Kind::Failed, {}, {}});
            drives.refresh();
        });
    });
}

void MediaDrives::setSpeed(const QString& id, const SpeedState& state) {
    // Replaces the volume's previous state, and the signal names the volume so that only its row
    // needs updating.
    m_speed.insert(id, state);
    emit speedChanged(id);
}

/*
 * Presents the shared MediaDrives state to QML as a list of maps and hands test requests back to
 * it. The model caches nothing: either signal from MediaDrives is passed on as changed(), and
 * rows() then builds the whole list anew from the volumes and their speed states. A volume's path
 * serves as its id in both directions, as the key to its speed state and as the argument that
 * comes back to test().
 */
#include "companions/editors/MediaDrivesPanelModel.h"

#include <algorithm>
#include <cmath>

#include "companions/editors/MediaDrives.h"
#include "send/TransferFormat.h"

namespace {

QString stateName(MediaDrives::SpeedState::Kind kind) {
    using Kind = MediaDrives::SpeedState::Kind;
    switch (kind) {
        case Kind::Running:
            return QStringLiteral("running");
        case Kind::Done:
            return QStringLiteral("done");
        case Kind::Failed:
            return QStringLiteral("failed");
        case Kind::Idle:
            break;
    }
    return QStringLiteral("idle");
}

}  // namespace

MediaDrivesPanelModel::MediaDrivesPanelModel(QObject* parent) : QObject(parent) {
    MediaDrives& drives = MediaDrives::shared();
    connect(&drives, &MediaDrives::volumesChanged, this, &MediaDrivesPanelModel::changed);
    connect(&drives, &MediaDrives::speedChanged, this, &MediaDrivesPanelModel::changed);
    // Comes after the connections, so that a signal raised during the refresh reaches this model
    // too.
    drives.refresh();
}

QString MediaDrivesPanelModel::speedText(const char* arrow, double megabytes) {
    return QString::fromUtf8(arrow) + ' ' + QString::number(qint64(std::trunc(megabytes))) +
           QStringLiteral(" MB/s");
}

bool MediaDrivesPanelModel::isLowOnSpace(const LocalVolume& volume) {
    // Either limit is enough: 30 GB free of 1 TB is 3 % and counts as low although it is above the
    // first limit. Taking the total as at least 1 keeps the division defined for a volume that
    // reports no size.
    return volume.free < 20'000'000'000 ||
           double(volume.free) / double(std::max<qint64>(volume.total, 1)) < 0.05;
}

QVariantList MediaDrivesPanelModel::rows() const {
    const MediaDrives& drives = MediaDrives::shared();
    QVariantList rows;
    for (const LocalVolume& volume : drives.volumes()) {
        const MediaDrives::SpeedState speed = drives.speed(volume.path);
        // A total of zero counts as nothing used. More free space than the total gives a negative
        // share here, which the clamp below turns into 0.
        const double used =
            volume.total > 0 ? double(volume.total - volume.free) / double(volume.total) : 0;
        rows << QVariantMap{{"id", volume.path},
                            {"name", volume.name},
                            {"internal", volume.isInternal},
                            {"low", isLowOnSpace(volume)},
                            {"used", std::clamp(used, 0.0, 1.0)},
                            {"freeText", "wolne " + TransferFormat::byteCount(volume.free)},
                            {"state", stateName(speed.kind)},
                            {"phase", speed.phase},
                            {"writeText", speedText("↑", speed.result.write)},
                            {"readText", speedText("↓", speed.result.read)}};
    }
    return rows;
}

void MediaDrivesPanelModel::test(const QString& id) {
    MediaDrives& drives = MediaDrives::shared();
    // volumes() returns its own list, so the loop stays valid even if the stored one is replaced
    // meanwhile. An id that is not listed starts nothing.
    for (const LocalVolume& volume : drives.volumes())
        if (volume.path == id) drives.runSpeedTest(volume);
}

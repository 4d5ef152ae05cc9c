#include "platform/MountedVolumes.h"

namespace {

bool shown(const VolumeFacts& volume) {
    return volume.isBrowsable.value_or(true);
}

}  // namespace

// Connected before anyone else can be, so the paths change before other
// receivers hear of it.
MountedVolumes::MountedVolumes() {
    connect(this, &MountedVolumes::listed, this, [this](const QList<VolumeFacts>& volumes) {
        m_paths.clear();
        for (const VolumeFacts& volume : volumes)
            if (shown(volume)) m_paths.append(volume.path);
    });
    connect(this, &MountedVolumes::mounted, this, [this](const VolumeFacts& volume) {
        if (shown(volume) && !m_paths.contains(volume.path)) m_paths.append(volume.path);
    });
    connect(this, &MountedVolumes::unmounted, this,
            [this](const QString& path) { m_paths.removeAll(path); });
}

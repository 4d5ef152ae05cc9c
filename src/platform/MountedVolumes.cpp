/*
 * Keeps the mount paths in step with the object's own signals: `listed` starts them afresh,
 * `mounted` and `unmounted` edit them.
 */
#include "platform/MountedVolumes.h"

namespace {

bool shown(const VolumeFacts& volume) {
    // An unreported value counts as shown; only an explicit false hides a volume.
    return volume.isBrowsable.value_or(true);
}

}  // namespace

// Connected before anyone else can be, so the paths change before other
// receivers hear of it.
MountedVolumes::MountedVolumes() {
    connect(this, &MountedVolumes::listed, this, [this](const QList<VolumeFacts>& volumes) {
        m_paths.clear();
        m_pathSet.clear();
        for (const VolumeFacts& volume : volumes) {
            if (!shown(volume) || m_pathSet.contains(volume.path)) continue;
            m_paths.append(volume.path);
            m_pathSet.insert(volume.path);
        }
    });
    connect(this, &MountedVolumes::mounted, this, [this](const VolumeFacts& volume) {
        if (!shown(volume) || m_pathSet.contains(volume.path)) return;
        m_paths.append(volume.path);
        m_pathSet.insert(volume.path);
    });
    connect(this, &MountedVolumes::unmounted, this, [this](const QString& path) {
        // A path not in the set, such as a hidden volume's, skips the search through the list.
        if (m_pathSet.remove(path)) m_paths.removeAll(path);
    });
}

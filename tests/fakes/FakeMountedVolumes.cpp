/*
 * Keeps volumes in a map by path and reports changes to it as signals. Callbacks run before the
 * call returns, and the context objects are not consulted.
 */
#include "fakes/FakeMountedVolumes.h"

void FakeMountedVolumes::start() {
    started = true;
    emit listed(m_volumes.values());
}

void FakeMountedVolumes::describe(const QString& path, QObject*,
                                  std::function<void(std::optional<VolumeFacts>)> done) {
    done(m_volumes.contains(path) ? std::optional(m_volumes.value(path)) : std::nullopt);
}

void FakeMountedVolumes::unmountAndEject(const QString& path, QObject*,
                                         std::function<void(bool)> done) {
    // Noted before the checks, so refused requests are recorded too.
    ejectRequests.append(path);
    if (busy.contains(path) || !m_volumes.contains(path)) return done(false);
    unmount(path);
    done(true);
}

void FakeMountedVolumes::attach(const VolumeFacts& volume) {
    m_volumes.insert(volume.path, volume);
}

void FakeMountedVolumes::mount(const VolumeFacts& volume) {
    m_volumes.insert(volume.path, volume);
    emit mounted(volume);
}

void FakeMountedVolumes::unmount(const QString& path) {
    // A path that is not mounted removes nothing and so emits nothing.
    if (m_volumes.remove(path)) emit unmounted(path);
}

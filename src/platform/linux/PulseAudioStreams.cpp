#include "platform/linux/PulseAudioStreams.h"

#include <algorithm>

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/PulseServer.h"

std::unique_ptr<AudioStreams> AudioStreams::createDefault() {
    return std::make_unique<PulseAudioStreams>();
}

PulseAudioStreams::PulseAudioStreams(ProcessTree tree) : m_tree(std::move(tree)) {}

PulseAudioStreams::~PulseAudioStreams() = default;

QList<PlayingStream> PulseAudioStreams::playingStreams() {
    // A connection that broke is replaced by the next one.
    auto current = PulseServer::shared();
    if (current != m_server) m_server = std::move(current);
    if (!m_server->waitUntilLoaded()) return {};
    const PulseServer::Picture picture = m_server->picture();
    // In the order of the server's indices, which is the order it lists them.
    QList<uint32_t> indices = picture.playbacks.keys();
    std::sort(indices.begin(), indices.end());
    QList<PlayingStream> streams;
    for (uint32_t index : indices) {
        const PulseServer::Playback& stream = picture.playbacks[index];
        if (stream.corked) continue;
        streams.append(
            {stream.pid, stream.pid > 0 ? m_tree.ancestors(stream.pid) : QList<qint64>{},
             DesktopEntries::shared().applicationIdOf(stream.applicationId, stream.program)});
    }
    return streams;
}

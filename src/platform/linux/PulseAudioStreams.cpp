#include "platform/linux/PulseAudioStreams.h"

#include <algorithm>

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/PulseServer.h"

std::unique_ptr<AudioStreams> AudioStreams::createDefault() {
    return std::make_unique<PulseAudioStreams>();
}

PulseAudioStreams::PulseAudioStreams(ProcessTree tree) : m_tree(std::move(tree)) {
    // Passed on as it is announced, on the main thread, wherever this lives.
    connect(&m_link, &PulseLink::changed, this, &AudioStreams::changed, Qt::DirectConnection);
}

PulseAudioStreams::~PulseAudioStreams() = default;

void PulseAudioStreams::startWatching() {
    m_link.follow();
}

QList<PlayingStream> PulseAudioStreams::playingStreams() {
    const auto server = m_link.server();
    if (!server->waitUntilLoaded()) return {};
    const PulseServer::Picture picture = server->picture();
    // In the order of the server's indices, which is the order it lists them.
    QList<uint32_t> indices = picture.playbacks.keys();
    std::sort(indices.begin(), indices.end());
    QList<PlayingStream> streams;
    for (uint32_t index : indices) {
        const PulseServer::Playback& stream = picture.playbacks[index];
        if (stream.corked) continue;
        streams.append(
            {stream.pid, stream.pid > 0 ? m_tree.ancestors(stream.pid) : QList<qint64>{},
             DesktopEntries::shared()->applicationIdOf(stream.applicationId, stream.program)});
    }
    return streams;
}

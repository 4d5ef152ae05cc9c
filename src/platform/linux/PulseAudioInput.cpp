/*
 * Answers which processes are recording, and reads or changes the default input's mute and volume,
 * through the shared sound server connection. Each call takes the connection from m_link and waits
 * for its first picture; without one the answer is an empty list, nullopt or false. The setters
 * address the source by the server's default name and then have it reread, so that a following
 * defaultInput() sees the new value.
 */
#include "platform/linux/PulseAudioInput.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/PulseServer.h"

std::unique_ptr<AudioInput> AudioInput::createDefault() {
    return std::make_unique<PulseAudioInput>();
}

namespace {

// The name under which the server always finds its current default input.
constexpr char kDefaultSource[] = "@DEFAULT_SOURCE@";

// The picture is keyed by index while the server gives its default by name, hence the search;
// nullopt when no listed source has that name.
std::optional<PulseServer::Source> defaultSource(const PulseServer::Picture& picture) {
    for (const PulseServer::Source& source : picture.sources)
        if (source.name == picture.defaultSource) return source;
    return std::nullopt;
}

}  // namespace

PulseAudioInput::PulseAudioInput(ProcessTree tree) : m_tree(std::move(tree)) {
    // Passed on as it is announced, on the main thread, wherever this lives.
    connect(&m_link, &PulseLink::changed, this, &AudioInput::changed, Qt::DirectConnection);
}

PulseAudioInput::~PulseAudioInput() = default;

void PulseAudioInput::startWatching() {
    m_link.follow();
}

QList<RecordingProcess> PulseAudioInput::recordingProcesses() {
    // This share keeps the connection alive for the whole call, even if another thread makes
    // m_link replace a broken one meanwhile.
    const auto connection = m_link.server();
    PulseServer& pulse = *connection;
    if (!pulse.waitUntilLoaded()) return {};
    const PulseServer::Picture picture = pulse.picture();
    // In the order of the server's indices, which is the order it lists them.
    QList<uint32_t> indices = picture.recordings.keys();
    std::sort(indices.begin(), indices.end());
    QList<RecordingProcess> processes;
    for (uint32_t index : indices) {
        const PulseServer::Recording& stream = picture.recordings[index];
        const auto source = picture.sources.find(stream.source);
        // A stream whose source is missing from the picture still counts as recording; only a
        // source known to be a monitor rules it out.
        if (stream.corked || (source != picture.sources.end() && source->monitor)) continue;
        processes.append(
            {stream.pid, stream.pid > 0 ? m_tree.ancestors(stream.pid) : QList<qint64>{},
             DesktopEntries::shared()->applicationIdOf(stream.applicationId, stream.program)});
    }
    return processes;
}

std::optional<InputDeviceState> PulseAudioInput::defaultInput() {
    const auto connection = m_link.server();
    PulseServer& pulse = *connection;
    if (!pulse.waitUntilLoaded()) return std::nullopt;
    const auto source = defaultSource(pulse.picture());
    if (!source) return std::nullopt;
    InputDeviceState state;
    state.hasMute = state.muteSettable = true;
    state.muted = source->muted;
    state.hasVolume = true;
    // The mean of the channels, with PA_VOLUME_NORM as 1.0: channels at 0.5 and 1.0 give 0.75. An
    // amplified source gives more than 1.
    state.volume = float(pa_cvolume_avg(&source->volume)) / float(PA_VOLUME_NORM);
    return state;
}

bool PulseAudioInput::setDefaultInputMuted(bool muted) {
    const auto connection = m_link.server();
    PulseServer& pulse = *connection;
    if (!pulse.waitUntilLoaded()) return false;
    const bool done = pulse.run([muted](pa_context* context, auto callback, void* data) {
        return pa_context_set_source_mute_by_name(context, kDefaultSource, muted, callback, data);
    });
    // The answer holds the change before the call returns.
    return done && pulse.refreshSource(kDefaultSource);
}

bool PulseAudioInput::setDefaultInputVolume(float volume) {
    const auto connection = m_link.server();
    PulseServer& pulse = *connection;
    if (!pulse.waitUntilLoaded()) return false;
    const auto source = defaultSource(pulse.picture());
    if (!source) return false;
    pa_cvolume target = source->volume;
    // Keeps the source's channel count but gives every channel the same level: 0.5 becomes 32768
    // of 65536.
    pa_cvolume_set(&target, target.channels,
                   pa_volume_t(std::lround(PA_VOLUME_NORM * std::clamp(volume, 0.0f, 1.0f))));
    const bool done = pulse.run([&target](pa_context* context, auto callback, void* data) {
        return pa_context_set_source_volume_by_name(context, kDefaultSource, &target, callback,
                                                    data);
    });
    return done && pulse.refreshSource(kDefaultSource);
}

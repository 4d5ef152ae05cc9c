#include "platform/linux/PulseAudioInput.h"

#include <pulse/pulseaudio.h>

#include <QSet>
#include <algorithm>
#include <cmath>

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/PulseConnection.h"

std::unique_ptr<AudioInput> AudioInput::createDefault() {
    return std::make_unique<PulseAudioInput>();
}

namespace {

constexpr char kClientName[] = "Brimlet";

struct Stream {
    uint32_t source = 0;
    qint64 pid = 0;
    QString applicationId;
    QString program;
};

QString property(const pa_proplist* list, const char* key) {
    const char* value = pa_proplist_gets(list, key);
    return value ? QString::fromUtf8(value) : QString();
}

// The desktop entry behind a stream: the id the stream gives when it names
// one, else the entry of the program that runs it.
QString applicationIdOf(const Stream& stream) {
    const DesktopEntries& entries = DesktopEntries::shared();
    if (!stream.applicationId.isEmpty() && entries.byId(stream.applicationId))
        return stream.applicationId;
    if (const auto* entry = entries.byWindowClass(stream.program)) return entry->id;
    return stream.applicationId.isEmpty() ? stream.program : stream.applicationId;
}

QByteArray defaultSourceName(PulseConnection& pulse) {
    QByteArray name;
    pulse.wait(pa_context_get_server_info(
        pulse.context(),
        [](pa_context*, const pa_server_info* info, void* data) {
            if (info && info->default_source_name)
                *static_cast<QByteArray*>(data) = info->default_source_name;
        },
        &name));
    return name;
}

struct SourceReading {
    bool found = false;
    pa_cvolume volume{};
    bool muted = false;
};

SourceReading readSource(PulseConnection& pulse, const QByteArray& name) {
    SourceReading reading;
    pulse.wait(pa_context_get_source_info_by_name(
        pulse.context(), name.constData(),
        [](pa_context*, const pa_source_info* info, int eol, void* data) {
            if (eol || !info) return;
            auto* r = static_cast<SourceReading*>(data);
            r->found = true;
            r->volume = info->volume;
            r->muted = info->mute;
        },
        &reading));
    return reading;
}

}  // namespace

PulseAudioInput::PulseAudioInput(ProcessTree tree) : m_tree(std::move(tree)) {}

QList<RecordingProcess> PulseAudioInput::recordingProcesses() {
    PulseConnection pulse(kClientName);
    if (!pulse.isConnected()) return {};
    QSet<uint32_t> monitors;
    if (!pulse.wait(pa_context_get_source_info_list(
            pulse.context(),
            [](pa_context*, const pa_source_info* info, int eol, void* data) {
                if (!eol && info && info->monitor_of_sink != PA_INVALID_INDEX)
                    static_cast<QSet<uint32_t>*>(data)->insert(info->index);
            },
            &monitors)))
        return {};
    QList<Stream> streams;
    if (!pulse.wait(pa_context_get_source_output_info_list(
            pulse.context(),
            [](pa_context*, const pa_source_output_info* info, int eol, void* data) {
                if (eol || !info || info->corked) return;
                Stream s;
                s.source = info->source;
                s.pid = property(info->proplist, PA_PROP_APPLICATION_PROCESS_ID).toLongLong();
                s.applicationId = property(info->proplist, PA_PROP_APPLICATION_ID);
                s.program = property(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
                static_cast<QList<Stream>*>(data)->append(s);
            },
            &streams)))
        return {};
    QList<RecordingProcess> processes;
    for (const Stream& stream : streams) {
        if (monitors.contains(stream.source)) continue;
        processes.append({stream.pid,
                          stream.pid > 0 ? m_tree.ancestors(stream.pid) : QList<qint64>{},
                          applicationIdOf(stream)});
    }
    return processes;
}

std::optional<InputDeviceState> PulseAudioInput::defaultInput() {
    PulseConnection pulse(kClientName);
    if (!pulse.isConnected()) return std::nullopt;
    const QByteArray name = defaultSourceName(pulse);
    if (name.isEmpty()) return std::nullopt;
    const SourceReading reading = readSource(pulse, name);
    if (!reading.found) return std::nullopt;
    InputDeviceState state;
    state.hasMute = state.muteSettable = true;
    state.muted = reading.muted;
    state.hasVolume = true;
    state.volume = float(pa_cvolume_avg(&reading.volume)) / float(PA_VOLUME_NORM);
    return state;
}

bool PulseAudioInput::setDefaultInputMuted(bool muted) {
    PulseConnection pulse(kClientName);
    if (!pulse.isConnected()) return false;
    const QByteArray name = defaultSourceName(pulse);
    if (name.isEmpty()) return false;
    return pulse.wait(pa_context_set_source_mute_by_name(pulse.context(), name.constData(), muted,
                                                         nullptr, nullptr));
}

bool PulseAudioInput::setDefaultInputVolume(float volume) {
    PulseConnection pulse(kClientName);
    if (!pulse.isConnected()) return false;
    const QByteArray name = defaultSourceName(pulse);
    const SourceReading reading = readSource(pulse, name);
    if (!reading.found) return false;
    pa_cvolume target = reading.volume;
    pa_cvolume_set(&target, target.channels,
                   pa_volume_t(std::lround(PA_VOLUME_NORM * std::clamp(volume, 0.0f, 1.0f))));
    return pulse.wait(pa_context_set_source_volume_by_name(pulse.context(), name.constData(),
                                                           &target, nullptr, nullptr));
}

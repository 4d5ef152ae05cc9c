#include "platform/linux/PulseAudioOutput.h"

#include <pulse/pulseaudio.h>

#include <QMetaObject>
#include <algorithm>
#include <cmath>

std::unique_ptr<AudioOutput> AudioOutput::createDefault() {
    return std::make_unique<PulseAudioOutput>();
}

namespace {

// The server's volume scale; above 100 % counts as full.
float linearVolume(const pa_cvolume& volume) {
    return std::min(1.0f, float(pa_cvolume_max(&volume)) / float(PA_VOLUME_NORM));
}

pa_volume_t serverVolume(float volume) {
    return pa_volume_t(std::lround(double(std::clamp(volume, 0.0f, 1.0f)) * PA_VOLUME_NORM));
}

// Holds the connection's thread while a request is made from another one.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : m_loop(loop) {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }

private:
    pa_threaded_mainloop* m_loop;
};

void forget(pa_operation* operation) {
    if (operation) pa_operation_unref(operation);
}

}  // namespace

PulseAudioOutput::PulseAudioOutput() = default;

PulseAudioOutput::~PulseAudioOutput() {
    if (!m_loop) return;
    pa_threaded_mainloop_stop(m_loop);
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_free(m_loop);
}

void PulseAudioOutput::start() {
    if (m_loop) return;
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) return;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Brimlet");
    if (!m_context) return;
    pa_context_set_state_callback(m_context, &PulseAudioOutput::onState, this);
    pa_context_set_subscribe_callback(
        m_context,
        [](pa_context* context, pa_subscription_event_type_t event, uint32_t index, void* self) {
            onEvent(context, int(event), index, self);
        },
        this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFAIL, nullptr) < 0) return;
    pa_threaded_mainloop_start(m_loop);
}

void PulseAudioOutput::onState(pa_context* context, void* self) {
    if (pa_context_get_state(context) != PA_CONTEXT_READY) return;
    forget(pa_context_subscribe(
        context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER),
        nullptr, nullptr));
    forget(pa_context_get_server_info(context, &PulseAudioOutput::onServer, self));
    forget(pa_context_get_sink_info_list(context, &PulseAudioOutput::onSink, self));
}

void PulseAudioOutput::onEvent(pa_context* context, int event, uint32_t index, void* self) {
    const int facility = event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const int type = event & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER)
        forget(pa_context_get_server_info(context, &PulseAudioOutput::onServer, self));
    else if (facility == PA_SUBSCRIPTION_EVENT_SINK && type != PA_SUBSCRIPTION_EVENT_REMOVE)
        forget(pa_context_get_sink_info_by_index(context, index, &PulseAudioOutput::onSink, self));
}

void PulseAudioOutput::onServer(pa_context*, const pa_server_info* info, void* self) {
    if (!info || !info->default_sink_name) return;
    auto* output = static_cast<PulseAudioOutput*>(self);
    const QString name = QString::fromUtf8(info->default_sink_name);
    QMetaObject::invokeMethod(
        output, [output, name] { output->storeDefault(name); }, Qt::QueuedConnection);
}

void PulseAudioOutput::onSink(pa_context*, const pa_sink_info* info, int eol, void* self) {
    if (eol || !info) return;
    auto* output = static_cast<PulseAudioOutput*>(self);
    Sink sink;
    sink.device.id = QString::fromUtf8(info->name);
    sink.device.name = QString::fromUtf8(info->description ? info->description : info->name);
    const char* bus = pa_proplist_gets(info->proplist, PA_PROP_DEVICE_BUS);
    sink.device.bluetooth = bus && qstrcmp(bus, "bluetooth") == 0;
    sink.volume = linearVolume(info->volume);
    sink.muted = info->mute;
    sink.channels = info->volume.channels;
    QMetaObject::invokeMethod(
        output, [output, sink] { output->storeSink(sink); }, Qt::QueuedConnection);
}

void PulseAudioOutput::storeSink(const Sink& sink) {
    const auto previous = m_sinks.value(sink.device.id);
    const bool known = m_sinks.contains(sink.device.id);
    m_sinks.insert(sink.device.id, sink);
    if (sink.device.id == m_default && !known) emit defaultDeviceChanged();
    if (!known || previous.volume != sink.volume || previous.muted != sink.muted)
        emit volumeChanged(sink.device.id);
}

void PulseAudioOutput::storeDefault(const QString& name) {
    if (name == m_default) return;
    m_default = name;
    emit defaultDeviceChanged();
}

std::optional<OutputDevice> PulseAudioOutput::defaultDevice() const {
    const auto it = m_sinks.find(m_default);
    if (it == m_sinks.end()) return std::nullopt;
    return it->device;
}

std::optional<float> PulseAudioOutput::volume(const QString& device) const {
    const auto it = m_sinks.find(device);
    if (it == m_sinks.end()) return std::nullopt;
    return it->volume;
}

std::optional<bool> PulseAudioOutput::isMuted(const QString& device) const {
    const auto it = m_sinks.find(device);
    if (it == m_sinks.end()) return std::nullopt;
    return it->muted;
}

std::optional<float> PulseAudioOutput::setVolume(const QString& device, float volume) {
    const auto it = m_sinks.find(device);
    if (!m_context || it == m_sinks.end()) return std::nullopt;
    const pa_volume_t raw = serverVolume(volume);
    pa_cvolume levels;
    pa_cvolume_set(&levels, std::max<quint8>(it->channels, 1), raw);
    LoopLock lock(m_loop);
    if (pa_context_get_state(m_context) != PA_CONTEXT_READY) return std::nullopt;
    pa_operation* write = pa_context_set_sink_volume_by_name(m_context, device.toUtf8().constData(),
                                                             &levels, nullptr, nullptr);
    if (!write) return std::nullopt;
    pa_operation_unref(write);
    return float(raw) / float(PA_VOLUME_NORM);
}

bool PulseAudioOutput::setMuted(const QString& device, bool muted) {
    if (!m_context || !m_sinks.contains(device)) return false;
    LoopLock lock(m_loop);
    if (pa_context_get_state(m_context) != PA_CONTEXT_READY) return false;
    pa_operation* write = pa_context_set_sink_mute_by_name(m_context, device.toUtf8().constData(),
                                                           muted, nullptr, nullptr);
    if (!write) return false;
    pa_operation_unref(write);
    return true;
}

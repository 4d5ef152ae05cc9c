/*
 * Mirrors the server's sinks in a map by name and announces only what differs from it. After
 * start(), each change of the connection leads to refresh(), which drops vanished sinks, stores
 * the listed ones and then the default's name. The getters read just this map, so they know
 * nothing before start() and never wait for the server. The setters send a request and leave the
 * map alone; the new value comes in with a later picture.
 */
#include "platform/linux/PulseAudioOutput.h"

#include <pulse/pulseaudio.h>

#include <QSet>
#include <algorithm>
#include <cmath>

#include "platform/linux/PulseServer.h"

std::unique_ptr<AudioOutput> AudioOutput::createDefault() {
    return std::make_unique<PulseAudioOutput>();
}

namespace {

// The server's volume scale; above 100 % counts as full.
float linearVolume(const pa_cvolume& volume) {
    // The loudest channel decides: 0.4 and 0.8 give 0.8.
    return std::min(1.0f, float(pa_cvolume_max(&volume)) / float(PA_VOLUME_NORM));
}

pa_volume_t serverVolume(float volume) {
    return pa_volume_t(std::lround(double(std::clamp(volume, 0.0f, 1.0f)) * PA_VOLUME_NORM));
}

}  // namespace

PulseAudioOutput::PulseAudioOutput() = default;

PulseAudioOutput::~PulseAudioOutput() = default;

void PulseAudioOutput::start() {
    if (m_started) return;
    m_started = true;
    connect(&m_link, &PulseLink::changed, this, &PulseAudioOutput::refresh);
    m_link.follow();
    // The shared connection may have been loaded already for another back end, and would then
    // announce nothing until the next change.
    refresh();
}

void PulseAudioOutput::refresh() {
    const PulseServer::Picture picture = m_link.server()->picture();
    // A complete picture lists every sink: the ones missing from it went
    // away. An incomplete one (a connection still being made) keeps them.
    if (picture.loaded) forgetSinksOtherThan(picture.sinks);
    for (const PulseServer::Sink& info : picture.sinks) {
        Sink sink;
        sink.device = {info.name, info.description, info.bluetooth};
        sink.volume = linearVolume(info.volume);
        sink.muted = info.muted;
        sink.channels = info.volume.channels;
        storeSink(sink);
    }
    // After the sinks, so that a listener to defaultDeviceChanged() finds a newly listed default
    // already in m_sinks.
    if (!picture.defaultSink.isEmpty()) storeDefault(picture.defaultSink);
}

void PulseAudioOutput::forgetSinksOtherThan(const QHash<uint32_t, PulseServer::Sink>& present) {
    QSet<QString> names;
    for (const PulseServer::Sink& info : present) names.insert(info.name);
    for (auto it = m_sinks.begin(); it != m_sinks.end();) {
        if (names.contains(it.key())) {
            ++it;
            continue;
        }
        // Copied because erase() destroys the key. The signals follow the removal, so a listener
        // that asks for this sink gets nullopt.
        const QString gone = it.key();
        it = m_sinks.erase(it);
        emit volumeChanged(gone);
        if (gone == m_default) emit defaultDeviceChanged();
    }
}

void PulseAudioOutput::storeSink(const Sink& sink) {
    const auto previous = m_sinks.value(sink.device.id);
    const bool known = m_sinks.contains(sink.device.id);
    m_sinks.insert(sink.device.id, sink);
    // The default's name can be known before its sink is; until now defaultDevice() gave nullopt,
    // so this counts as a change.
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
    if (!m_started || it == m_sinks.end()) return std::nullopt;
    const pa_volume_t raw = serverVolume(volume);
    pa_cvolume levels;
    // Every channel gets the same level; a pa_cvolume needs at least one channel to be valid.
    pa_cvolume_set(&levels, std::max<quint8>(it->channels, 1), raw);
    const QByteArray name = device.toUtf8();
    // The lambda runs before send() returns, so the locals it captures by reference are still
    // alive.
    if (!m_link.server()->send([&](pa_context* context) {
            return pa_context_set_sink_volume_by_name(context, name.constData(), &levels, nullptr,
                                                      nullptr);
        }))
        return std::nullopt;
    // The level as rounded to the server's steps, not the one asked for: 0.333 is sent as 21823
    // and returned as 21823 / 65536.
    return float(raw) / float(PA_VOLUME_NORM);
}

bool PulseAudioOutput::setMuted(const QString& device, bool muted) {
    if (!m_started || !m_sinks.contains(device)) return false;
    const QByteArray name = device.toUtf8();
    return m_link.server()->send([&](pa_context* context) {
        return pa_context_set_sink_mute_by_name(context, name.constData(), muted, nullptr, nullptr);
    });
}

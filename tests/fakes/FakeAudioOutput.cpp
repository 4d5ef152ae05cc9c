/*
 * Keeps volume and mute state by device id. The setters only check and queue a write;
 * changeVolume() and changeMuted() then apply it and emit volumeChanged(), or do so at once when a
 * test calls them.
 */
#include "fakes/FakeAudioOutput.h"

std::optional<OutputDevice> FakeAudioOutput::defaultDevice() const {
    const auto it = m_devices.find(m_default);
    // Also the case before makeDefault(), or when the default id was never added.
    if (it == m_devices.end()) return std::nullopt;
    return it->device;
}

std::optional<float> FakeAudioOutput::volume(const QString& device) const {
    const auto it = m_devices.find(device);
    if (it == m_devices.end()) return std::nullopt;
    return it->volume;
}

std::optional<bool> FakeAudioOutput::isMuted(const QString& device) const {
    const auto it = m_devices.find(device);
    if (it == m_devices.end()) return std::nullopt;
    return it->muted;
}

std::optional<float> FakeAudioOutput::setVolume(const QString& device, float volume) {
    if (refuseWrites || !m_devices.contains(device)) return std::nullopt;
    // Until the event loop runs, reads give the old value: going from 0.3 to 0.5, this returns 0.5
    // while volume() still says 0.3.
    QMetaObject::invokeMethod(
        this, [this, device, volume] { changeVolume(device, volume); }, Qt::QueuedConnection);
    return volume;
}

bool FakeAudioOutput::setMuted(const QString& device, bool muted) {
    if (refuseWrites || !m_devices.contains(device)) return false;
    QMetaObject::invokeMethod(
        this, [this, device, muted] { changeMuted(device, muted); }, Qt::QueuedConnection);
    return true;
}

void FakeAudioOutput::addDevice(const OutputDevice& device, float volume) {
    // Adding an id again replaces its state, unmuted, without a signal.
    m_devices.insert(device.id, {device, volume, false});
}

void FakeAudioOutput::makeDefault(const QString& id) {
    m_default = id;
    emit defaultDeviceChanged();
}

void FakeAudioOutput::changeVolume(const QString& id, float volume) {
    m_devices[id].volume = volume;
    emit volumeChanged(id);
}

void FakeAudioOutput::changeMuted(const QString& id, bool muted) {
    m_devices[id].muted = muted;
    emit volumeChanged(id);
}

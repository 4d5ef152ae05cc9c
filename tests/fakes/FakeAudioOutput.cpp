#include "fakes/FakeAudioOutput.h"

std::optional<OutputDevice> FakeAudioOutput::defaultDevice() const {
    const auto it = m_devices.find(m_default);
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
    changeVolume(device, volume);
    return volume;
}

bool FakeAudioOutput::setMuted(const QString& device, bool muted) {
    if (refuseWrites || !m_devices.contains(device)) return false;
    m_devices[device].muted = muted;
    emit volumeChanged(device);
    return true;
}

void FakeAudioOutput::addDevice(const OutputDevice& device, float volume) {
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

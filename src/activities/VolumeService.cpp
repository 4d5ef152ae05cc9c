/*
 * Keeps a published copy of the default output's volume and mute in step with the device. Changes
 * come in two ways: the device reports them, or setVolume(), setMuted() and step() write them;
 * both end in publish(), which signals real changes. A time window opened by own writes and device
 * switches keeps the resulting reports from showing the activity again. start() must run first,
 * since it binds the device that reads and writes go to.
 */
#include "activities/VolumeService.h"

#include <algorithm>
#include <cmath>

#include "activities/ActivityCenter.h"
#include "activities/BluetoothService.h"
#include "activities/FeedbackTone.h"
#include "core/Settings.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kActivityDuration = 1.6;
// Seconds in which reports after an own write show no activity; a newly bound device gets the
// longer window below.
constexpr double kOwnWriteWindow = 0.6;
constexpr double kNewDeviceWindow = 3;
constexpr float kSilent = 0.001f;
constexpr float kLow = 0.34f;
constexpr float kMedium = 0.67f;
constexpr float kNoticeableChange = 0.004f;

AudioOutput& output() {
    return Platform::get<AudioOutput>();
}

}  // namespace

VolumeService& VolumeService::shared() {
    return ServiceRegistry::get<VolumeService>();
}

// The upper bounds are exclusive except for silence: 0.001 is still the slashed icon, 0.339 gives
// one wave and 0.34 two.
QString VolumeService::iconFor(float volume) {
    if (volume <= kSilent) return "speaker.slash.fill";
    if (volume < kLow) return "speaker.wave.1.fill";
    if (volume < kMedium) return "speaker.wave.2.fill";
    return "speaker.wave.3.fill";
}

void VolumeService::start() {
    if (m_started) return;
    m_started = true;
    auto& out = output();
    connect(&out, &AudioOutput::defaultDeviceChanged, this, &VolumeService::bindDefaultDevice);
    // Every device's changes are read against the device bound now.
    connect(&out, &AudioOutput::volumeChanged, this, &VolumeService::deviceVolumeChanged);
    connect(this, &VolumeService::bluetoothOutputSwitched, this,
            [](const QString& name) { BluetoothService::shared().outputSwitched(name); });
    // Started after the connections, so that a signal sent while starting is not lost.
    out.start();
    bindDefaultDevice();
}

void VolumeService::bindDefaultDevice() {
    const auto device = output().defaultDevice();
    // The signal may come without a real switch; the same device again must not open a new quiet
    // window.
    if (!device || device->id == m_device) return;
    m_device = device->id;
    // The first device bound is not a switch, so it is not announced.
    if (!m_firstBind && device->bluetooth) emit bluetoothOutputSwitched(device->name);
    m_firstBind = false;
    if (const auto level = readVolume()) publish(*level);
    readMuted();
    suppressFor(kNewDeviceWindow);
}

// Empty before a device is bound or when the device gives no level, which callers must tell apart
// from 0.
std::optional<float> VolumeService::readVolume() const {
    if (m_device.isEmpty()) return std::nullopt;
    return output().volume(m_device);
}

void VolumeService::setVolume(float volume) {
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    // Opened before the write, so a report arriving during the call is already covered.
    suppressFor(kOwnWriteWindow);
    if (m_device.isEmpty()) return;
    // Publish what the device takes; a refused write leaves the volume as it was.
    if (const auto taken = output().setVolume(m_device, clamped)) publish(*taken);
}

void VolumeService::setMuted(bool muted) {
    suppressFor(kOwnWriteWindow);
    // The device reports the change later; what it accepted counts from now.
    if (!m_device.isEmpty() && output().setMuted(m_device, muted)) m_muted = muted;
}

void VolumeService::readMuted() {
    if (const auto muted = output().isMuted(m_device)) m_muted = *muted;
}

// With the volume at 0.5, a delta of 0.0625 asks for 0.5625; at 0.98 the clamp in setVolume()
// stops it at 1.
void VolumeService::step(float delta) {
    if (isMuted()) setMuted(false);
    // The published volume already holds a write the device has not reported
    // yet, so quick presses each move one step.
    const float current = m_volume;
    setVolume(current + delta);
    showVolumeActivity();
    FeedbackTone::playStep(delta);
}

// Shown without asking suppressed() or the setting, unlike a change reported by the device.
void VolumeService::showVolumeActivity() {
    const bool muted = isMuted();
    Activity activity(muted ? "speaker.slash.fill" : iconFor(m_volume),
                      muted ? tr("Wyciszono") : tr("Głośność"), QString(), Qt::white);
    activity.level = muted ? 0.0f : m_volume;
    ActivityCenter::shared().show(activity, kActivityDuration);
}

void VolumeService::deviceVolumeChanged() {
    const auto level = readVolume();
    if (!level) return;
    readMuted();
    // Taken before publish(), which overwrites the old volume.
    const float delta = *level - m_volume;
    publish(*level);
    // A move from 0.500 to 0.503 is published but shows no activity. After an own write the delta
    // is often 0 already, since the volume was published then.
    if (std::fabs(delta) <= kNoticeableChange || suppressed()) return;
    if (!Settings::volumeActivities.value()) return;
    Activity activity(iconFor(*level), tr("Głośność"), QString(), Qt::white);
    activity.level = *level;
    ActivityCenter::shared().show(activity, kActivityDuration);
}

void VolumeService::publish(float volume) {
    if (volume == m_volume) return;
    m_volume = volume;
    emit volumeChanged();
}

void VolumeService::suppressFor(double seconds) {
    m_suppressUntil = Platform::get<Clock>().uptime() + seconds;
}

bool VolumeService::suppressed() const {
    // Uses uptime, as suppressFor() does; the far negative start value means nothing is suppressed
    // at first.
    return Platform::get<Clock>().uptime() <= m_suppressUntil;
}

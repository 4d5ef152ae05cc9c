#include "media/AudioLevels.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

AudioLevels& AudioLevels::shared() {
    return ServiceRegistry::get<AudioLevels>();
}

AudioLevels::AudioLevels()
    : m_bands(kBandCount, 0.0), m_signalLapse(Platform::get<Clock>().makeTimer(this)) {
    connect(m_signalLapse, &PlatformTimer::fired, this, [this] { setHasSignal(false); });
}

void AudioLevels::start() {
    ++m_users;
    emit usersChanged();
}

void AudioLevels::stop() {
    if (m_users == 0) return;
    --m_users;
    emit usersChanged();
    if (m_users > 0) return;
    m_bands = QList<double>(kBandCount, 0.0);
    emit bandsChanged();
    m_signalLapse->stop();
    setHasSignal(false);
}

void AudioLevels::publish(const QList<double>& bands) {
    if (m_users == 0 || bands.size() != kBandCount) return;
    m_bands.clear();
    for (double level : bands) m_bands << std::clamp(level, 0.0, 1.0);
    emit bandsChanged();
    if (std::none_of(m_bands.begin(), m_bands.end(),
                     [](double level) { return level > kSignalLevel; }))
        return;
    // The signal lapses once no loud reading came for the hold time.
    m_signalLapse->start(kSignalHold, false);
    setHasSignal(true);
}

void AudioLevels::setHasSignal(bool value) {
    if (m_hasSignal == value) return;
    m_hasSignal = value;
    emit hasSignalChanged();
}

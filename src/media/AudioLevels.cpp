/*
 * Meters the system output and publishes band levels and a signal flag to the views. The first
 * start() sets the output monitor running, and the last stop() ends it, so the two calls must be
 * paired. Blocks arrive on the monitor's thread, go to the optional sink and then the analyzer,
 * and finished readings are queued to apply() on this object's thread. Only the sink slot is
 * shared between the threads, under its own lock.
 */
#include "media/AudioLevels.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "media/LevelAnalyzer.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

AudioLevels& AudioLevels::shared() {
    return ServiceRegistry::get<AudioLevels>();
}

AudioLevels::AudioLevels() : m_bands(kBandCount, 0.0) {}

AudioLevels::~AudioLevels() {
    // No block may reach this object once it is gone.
    if (m_users > 0) Platform::get<OutputMonitor>().stop();
}

void AudioLevels::setSampleSink(SampleSink sink) {
    // Built before the lock is taken, so the monitor's thread does not wait for it. An empty
    // function becomes a null pointer, which the reader skips.
    auto shared = sink ? std::make_shared<const SampleSink>(std::move(sink)) : nullptr;
    std::lock_guard lock(m_sinkSlot->lock);
    m_sinkSlot->sink = std::move(shared);
}

void AudioLevels::start() {
    ++m_users;
    emit usersChanged();
    if (m_users > 1) return;
    // Each run starts its filters and peaks afresh; the analyzer lives on
    // the monitor's thread and is made from the first block's rate.
    auto analyzer = std::make_shared<std::optional<LevelAnalyzer>>();
    const Clock& clock = Platform::get<Clock>();
    QPointer<AudioLevels> self(this);
    Platform::get<OutputMonitor>().start(
        [analyzer, self, &clock, slot = m_sinkSlot](const OutputMonitor::Block& block) {
            std::shared_ptr<const SampleSink> sink;
            {
                // Only the pointer is copied under the lock. The sink then runs outside it, so a
                // slow one does not block setSampleSink(), and the copy keeps it alive if it is
                // replaced meanwhile.
                std::lock_guard lock(slot->lock);
                sink = slot->sink;
            }
            if (sink) (*sink)(block);
            if (!*analyzer) analyzer->emplace(block.rate);
            const auto levels =
                (*analyzer)->process(block.samples, block.frames, block.channels, clock.uptime());
            if (!levels) return;
            const QList<double> bands(levels->begin(), levels->end());
            // The monitor stops before this object goes, so it is alive here.
            QMetaObject::invokeMethod(
                self.data(),
                [self, bands] {
                    if (self) self->apply(bands);
                },
                Qt::QueuedConnection);
        });
}

void AudioLevels::stop() {
    if (m_users > 0) {
        --m_users;
        emit usersChanged();
        if (m_users > 0) return;
        Platform::get<OutputMonitor>().stop();
    }
    // Also reached by a stop() without users; the comparison keeps levels that are already zero
    // from being announced again.
    if (m_bands != QList<double>(kBandCount, 0.0)) {
        m_bands = QList<double>(kBandCount, 0.0);
        emit bandsChanged();
    }
    setHasSignal(false);
}

void AudioLevels::apply(const QList<double>& bands) {
    // A reading queued before the last user stopped comes too late.
    if (m_users == 0 || bands.size() != kBandCount) return;
    const double now = Platform::get<Clock>().uptime();
    QList<double> clamped;
    for (double level : bands) clamped << std::clamp(level, 0.0, 1.0);
    if (std::any_of(clamped.begin(), clamped.end(),
                    [](double level) { return level > kSignalLevel; }))
        m_lastSignal = now;
    // With the last loud reading at 10.0 s, a quiet one at 11.9 s keeps the flag true and one at
    // 12.0 s clears it.
    setHasSignal(m_lastSignal && now - *m_lastSignal < kSignalHold);
    bool moved = false;
    // Compared with the levels shown, not the previous reading, so slow drift still gets through:
    // from 0.50 shown, 0.52 is held back and 0.54 is published. One band moving enough publishes
    // all four.
    for (int i = 0; i < kBandCount; ++i) moved |= std::abs(clamped[i] - m_bands[i]) > kMinChange;
    if (!moved) return;
    m_bands = clamped;
    emit bandsChanged();
}

void AudioLevels::setHasSignal(bool value) {
    if (m_hasSignal == value) return;
    m_hasSignal = value;
    emit hasSignalChanged();
}

/*
 * Connects the machine's audio output to a loudness engine while at least one user is counted.
 * Samples reach the engine through a sink, apart from the timer, whose tick() copies the computed
 * values into the meter for its getters. Files are measured by an engine of their own and leave
 * the live values alone.
 */
#include "companions/common/LoudnessMeter.h"

#include "media/AudioLevels.h"
#include "platform/Clock.h"
#include "platform/MediaFiles.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

LoudnessMeter& LoudnessMeter::shared() {
    return ServiceRegistry::get<LoudnessMeter>();
}

LoudnessMeter::LoudnessMeter() = default;

LoudnessMeter::~LoudnessMeter() {
    if (m_users > 0) AudioLevels::shared().setSampleSink(nullptr);
}

void LoudnessMeter::start() {
    if (++m_users > 1) return;
    // The sink shares ownership of the engine instead of pointing at the meter, so a block still
    // being handled never meets a destroyed engine.
    AudioLevels::shared().setSampleSink([engine = m_engine](const OutputMonitor::Block& block) {
        engine->process(block.samples, block.frames, block.channels, block.rate);
    });
    AudioLevels::shared().start();
    if (!m_listening) {
        m_listening = true;
        emit listeningChanged();
    }
    m_timer = Platform::get<Clock>().every(kTickInterval, 0, this, [this] { tick(); });
}

void LoudnessMeter::stop() {
    // A surplus stop() ends at the first test, so the count cannot go below zero and upset the
    // next start().
    if (m_users == 0 || --m_users > 0) return;
    delete m_timer;
    m_timer = nullptr;
    AudioLevels::shared().setSampleSink(nullptr);
    AudioLevels::shared().stop();
    m_listening = false;
    emit listeningChanged();
}

void LoudnessMeter::tick() {
    Engine::Values values = m_engine->compute();
    const double now = Platform::get<Clock>().uptime();
    if (values.momentary <= kSilence) {
        // Only the first silent tick sets the time; later ones must not move it, or the silence
        // would never grow long.
        if (!m_silentSince) m_silentSince = now;
    } else if (m_silentSince) {
        const double silence = now - *m_silentSince;
        m_silentSince.reset();
        // Sound after 6 s of silence starts afresh, after 4 s it continues the old measurement.
        if (silence > kSilenceReset) {
            m_engine->reset();
            // Computed again so that this tick publishes the emptied values, not those of the
            // measurement just ended.
            values = m_engine->compute();
        }
    }
    m_values = values;
    emit valuesChanged();
}

QVariant LoudnessMeter::integratedValue() const {
    return m_values.integrated ? QVariant(*m_values.integrated) : QVariant();
}

std::optional<LoudnessMeter::FileLoudness> LoudnessMeter::analyzeFile(const QString& path) {
    // A file has a start and an end: its integrated loudness covers all of it.
    Engine engine(Engine::Span::Whole);
    const bool read = Platform::get<MediaFiles>().readAudio(
        path, [&engine](const float* samples, long frames, int channels, double rate) {
            engine.process(samples, frames, channels, rate);
        });
    if (!read) return {};
    const Engine::Values values = engine.compute();
    // A file that yields less than 400 ms of sound fills no gating block: it has a true peak but
    // no integrated loudness.
    return FileLoudness{values.integrated, values.truePeak};
}

/*
 * Each block is mixed to mono and run through three low-passes, whose differences give the four
 * bands; a band's RMS divided by its own peak gives a level from 0 to 1. Filter states, peaks and
 * levels carry over between calls, so blocks must come in order.
 */
#include "media/LevelAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

LevelAnalyzer::LevelAnalyzer(double rate) {
    if (!(rate > 0)) rate = kDefaultRate;
    const double cutoffs[] = {90, 250, 2000};
    // At 48000 Hz the first coefficient is 1 - exp(-0.01178), about 0.0117.
    for (int i = 0; i < 3; ++i)
        m_a[i] = float(1 - std::exp(-2 * std::numbers::pi * cutoffs[i] / rate));
}

std::optional<LevelAnalyzer::Levels> LevelAnalyzer::process(const float* samples, long frames,
                                                            int channels, double now) {
    if (!samples || frames <= 0) return std::nullopt;
    channels = std::max(channels, 1);
    Levels energy{};
    for (long f = 0; f < frames; ++f) {
        float x = 0;
        for (int c = 0; c < channels; ++c) x += samples[f * channels + c];
        x /= float(channels);
        m_lp[0] += m_a[0] * (x - m_lp[0]);
        m_lp[1] += m_a[1] * (x - m_lp[1]);
        m_lp[2] += m_a[2] * (x - m_lp[2]);
        energy[0] += m_lp[0] * m_lp[0];
        energy[1] += (m_lp[1] - m_lp[0]) * (m_lp[1] - m_lp[0]);
        energy[2] += (m_lp[2] - m_lp[1]) * (m_lp[2] - m_lp[1]);
        energy[3] += (x - m_lp[2]) * (x - m_lp[2]);
    }
    for (int i = 0; i < 4; ++i) {
        const float rms = std::sqrt(energy[i] / float(frames));
        const float decayed = m_peaks[i] * 0.9985f;
        // The floor of 0.004 keeps the division below from zero and near-silence from filling the
        // band.
        m_peaks[i] = std::max(0.004f, rms <= decayed ? decayed : rms);
        const float target = std::min(1.0f, rms / m_peaks[i]);
        m_levels[i] += (target - m_levels[i]) * (target > m_levels[i] ? 0.6f : 0.12f);
    }
    if (now - m_lastPublish <= kPublishInterval) return std::nullopt;
    m_lastPublish = now;
    return m_levels;
}

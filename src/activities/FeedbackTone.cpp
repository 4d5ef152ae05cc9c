/*
 * Synthesises two short sine tones as WAV data, each built once on first use and kept, and plays
 * one of them for a step.
 */
#include "activities/FeedbackTone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Settings.h"
#include "platform/PcmWav.h"
#include "platform/Platform.h"
#include "platform/SoundPlayer.h"

namespace {

constexpr quint32 kSampleRate = 44100;
constexpr int kSamples = 3087;  // 70 ms
constexpr int kRiseSamples = 220;
// About 11468, which the envelope stays below because the fade has already begun during the rise.
constexpr double kPeak = 0.35 * 32767;

}  // namespace

namespace FeedbackTone {

QByteArray make(double frequency) {
    std::vector<qint16> samples;
    samples.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double fade = 1.0 - double(i) / kSamples;
        const double rise = std::min(double(i) / kRiseSamples, 1.0);
        // The product is 0 at the first sample and almost 0 at the last, so the tone starts and
        // ends without a click.
        const double value = std::sin(2 * std::numbers::pi * frequency * i / kSampleRate) * fade *
                             fade * rise * kPeak;
        samples.push_back(qint16(value));  // truncates toward zero
    }
    return pcmWav(samples, kSampleRate);
}

const QByteArray& high() {
    static const QByteArray tone = make(1320);
    return tone;
}

const QByteArray& low() {
    static const QByteArray tone = make(880);
    return tone;
}

void playStep(double delta) {
    if (!Settings::feedbackSound.value()) return;
    // A delta of 0 plays the low tone.
    Platform::get<SoundPlayer>().play(delta > 0 ? high() : low());
}

}  // namespace FeedbackTone

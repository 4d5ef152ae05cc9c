#include "activities/FeedbackTone.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/SoundPlayer.h"

namespace {

constexpr quint32 kSampleRate = 44100;
constexpr int kSamples = 3087;  // 70 ms
constexpr int kRiseSamples = 220;
constexpr double kPeak = 0.35 * 32767;

void appendLE32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLE16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

}  // namespace

namespace FeedbackTone {

QByteArray make(double frequency) {
    constexpr quint32 dataSize = kSamples * 2;
    QByteArray wav;
    wav.reserve(44 + dataSize);
    wav.append("RIFF");
    appendLE32(wav, 36 + dataSize);
    wav.append("WAVEfmt ");
    appendLE32(wav, 16);
    appendLE16(wav, 1);  // PCM
    appendLE16(wav, 1);  // mono
    appendLE32(wav, kSampleRate);
    appendLE32(wav, kSampleRate * 2);
    appendLE16(wav, 2);
    appendLE16(wav, 16);
    wav.append("data");
    appendLE32(wav, dataSize);
    for (int i = 0; i < kSamples; ++i) {
        const double fade = 1.0 - double(i) / kSamples;
        const double rise = std::min(double(i) / kRiseSamples, 1.0);
        const double value = std::sin(2 * std::numbers::pi * frequency * i / kSampleRate) * fade *
                             fade * rise * kPeak;
        appendLE16(wav, quint16(qint16(value)));  // truncates toward zero
    }
    return wav;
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
    Platform::get<SoundPlayer>().play(delta > 0 ? high() : low());
}

}  // namespace FeedbackTone

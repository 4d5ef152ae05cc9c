/*
 * Turns a WAV into sound in two steps. play() checks the header and builds the sample spec, then
 * hands a copy of both spec and samples to the queue. The job there opens a stream of its own,
 * writes all the samples and waits for them to sound, so the caller never blocks. Data that fails
 * a check and a stream that cannot be opened are dropped without a report.
 */
#include "platform/linux/PulseSoundPlayer.h"

#include <pulse/simple.h>

#include <QtEndian>

std::unique_ptr<SoundPlayer> SoundPlayer::createDefault() {
    return std::make_unique<PulseSoundPlayer>();
}

namespace {

constexpr qsizetype kHeaderSize = 44;

}  // namespace

PulseSoundPlayer::PulseSoundPlayer() : m_queue("brimlet.tones") {}

void PulseSoundPlayer::play(const QByteArray& wav) {
    // Only the canonical 44-byte header of 16-bit PCM is understood.
    if (wav.size() <= kHeaderSize || !wav.startsWith("RIFF") || wav.mid(8, 8) != "WAVEfmt ") return;
    const auto* header = reinterpret_cast<const uchar*>(wav.constData());
    if (qFromLittleEndian<quint16>(header + 20) != 1 ||
        qFromLittleEndian<quint16>(header + 34) != 16)
        return;
    pa_sample_spec spec;
    spec.format = PA_SAMPLE_S16LE;
    spec.channels = quint8(qFromLittleEndian<quint16>(header + 22));
    spec.rate = qFromLittleEndian<quint32>(header + 24);
    if (!pa_sample_spec_valid(&spec)) return;
    const QByteArray samples = wav.mid(kHeaderSize);
    m_queue.async([spec, samples] {
        pa_simple* stream = pa_simple_new(nullptr, "Brimlet", PA_STREAM_PLAYBACK, nullptr,
                                          "feedback", &spec, nullptr, nullptr, nullptr);
        if (!stream) return;
        // The drain blocks until the server has played what was written; freeing the stream
        // straight after the write would cut the sound's end off.
        if (pa_simple_write(stream, samples.constData(), size_t(samples.size()), nullptr) == 0)
            pa_simple_drain(stream, nullptr);
        pa_simple_free(stream);
    });
}

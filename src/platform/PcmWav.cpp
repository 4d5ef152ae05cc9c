/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples, with every number
 * put in little-endian order whatever the processor's own.
 */
#include "platform/PcmWav.h"

#include <QtEndian>

namespace {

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

QByteArray pcmWav(const std::vector<qint16>& samples, quint32 sampleRate) {
    const quint32 dataSize = quint32(samples.size()) * 2;
    QByteArray wav;
    wav.reserve(44 + dataSize);
    wav.append("RIFF");
    // The RIFF size leaves out the first 8 bytes: 3 samples make 6 data bytes, 42 here and a file
    // of 50.
    appendLE32(wav, 36 + dataSize);
    wav.append("WAVEfmt ");
    appendLE32(wav, 16);
    appendLE16(wav, 1);  // PCM
    appendLE16(wav, 1);  // mono
    appendLE32(wav, sampleRate);
    appendLE32(wav, sampleRate * 2);
    appendLE16(wav, 2);
    appendLE16(wav, 16);
    wav.append("data");
    appendLE32(wav, dataSize);
    for (qint16 sample : samples) appendLE16(wav, quint16(sample));
    return wav;
}

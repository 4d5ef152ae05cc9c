#pragma once

#include <QByteArray>
#include <vector>

// A mono 16-bit PCM WAV file of the samples, for SoundPlayer.
QByteArray pcmWav(const std::vector<qint16>& samples, quint32 sampleRate);

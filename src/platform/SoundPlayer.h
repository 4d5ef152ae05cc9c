#pragma once

#include <QByteArray>
#include <memory>

// Plays short sounds given as in-memory 16-bit PCM WAV files, without waiting.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    static std::unique_ptr<SoundPlayer> createDefault();

    virtual void play(const QByteArray& wav) = 0;
};

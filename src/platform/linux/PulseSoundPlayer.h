#pragma once

#include "platform/SerialQueue.h"
#include "platform/SoundPlayer.h"

// Plays sounds through the PulseAudio server, one after the other, on a
// queue of its own.
class PulseSoundPlayer : public SoundPlayer {
public:
    PulseSoundPlayer();
    void play(const QByteArray& wav) override;

private:
    SerialQueue m_queue;
};

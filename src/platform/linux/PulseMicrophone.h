#pragma once

#include "platform/Microphone.h"
#include "platform/linux/PulseRecording.h"

// Records the PulseAudio server's default source. A desktop session gives
// every program its microphone: there is no access to ask for.
class PulseMicrophone : public Microphone {
public:
    PulseMicrophone();
    Access access() const override { return Access::Granted; }
    void requestAccess(std::function<void(bool granted)> answer) override { answer(true); }
    bool start(Sink sink) override;
    void stop() override;

private:
    PulseRecording m_recording;
};

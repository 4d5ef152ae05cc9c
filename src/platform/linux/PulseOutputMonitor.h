#pragma once

#include "platform/OutputMonitor.h"
#include "platform/linux/PulseRecording.h"

// Records the monitor of the PulseAudio server's default output.
class PulseOutputMonitor : public OutputMonitor {
public:
    PulseOutputMonitor();
    void start(Sink sink) override;
    void stop() override;

private:
    PulseRecording m_recording;
};

/*
 * Hands the default source's recording to a microphone sink in blocks of about 1024 frames, some
 * 21 ms at 48 kHz, on the recording's own thread.
 */
#include "platform/linux/PulseMicrophone.h"

std::unique_ptr<Microphone> Microphone::createDefault() {
    return std::make_unique<PulseMicrophone>();
}

PulseMicrophone::PulseMicrophone() : m_recording("@DEFAULT_SOURCE@", "brimlet.microphone", 1024) {}

bool PulseMicrophone::start(Sink sink) {
    return m_recording.start(
        [sink = std::move(sink)](const float* samples, long frames, int channels, double rate) {
            sink({samples, frames, channels, rate});
        });
}

void PulseMicrophone::stop() {
    m_recording.stop();
}

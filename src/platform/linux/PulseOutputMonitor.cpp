/*
 * Forwards what the default output plays to a sink that the lambda owns; the sample pointer it
 * passes on is valid only until the sink returns.
 */
#include "platform/linux/PulseOutputMonitor.h"

std::unique_ptr<OutputMonitor> OutputMonitor::createDefault() {
    return std::make_unique<PulseOutputMonitor>();
}

// About 10 ms a block: the levels can move 24 times a second.
PulseOutputMonitor::PulseOutputMonitor()
    : m_recording("@DEFAULT_MONITOR@", "brimlet.audiotap", 480) {}

void PulseOutputMonitor::start(Sink sink) {
    m_recording.start(
        [sink = std::move(sink)](const float* samples, long frames, int channels, double rate) {
            sink({samples, frames, channels, rate});
        });
}

void PulseOutputMonitor::stop() {
    m_recording.stop();
}

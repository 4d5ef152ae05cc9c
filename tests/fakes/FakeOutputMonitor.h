#pragma once

#include <vector>

#include "platform/OutputMonitor.h"

// The output as the test plays it: blocks reach the sink on the calling thread.
class FakeOutputMonitor : public OutputMonitor {
public:
    void start(Sink sink) override {
        ++starts;
        m_sink = std::move(sink);
    }
    void stop() override { m_sink = nullptr; }

    bool running() const { return bool(m_sink); }
    // Interleaved samples of `channels` channels at `rate` Hz.
    void play(const std::vector<float>& samples, int channels = 2, double rate = 48000) {
        if (m_sink) m_sink({samples.data(), long(samples.size()) / channels, channels, rate});
    }

    int starts = 0;

private:
    Sink m_sink;
};

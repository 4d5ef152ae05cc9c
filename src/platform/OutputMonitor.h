#pragma once

#include <functional>
#include <memory>

// The mixed sound on its way to the default output, as 32-bit float samples.
class OutputMonitor {
public:
    struct Block {
        const float* samples;  // interleaved
        long frames;
        int channels;
        double rate;  // Hz
    };
    using Sink = std::function<void(const Block&)>;

    virtual ~OutputMonitor() = default;
    static std::unique_ptr<OutputMonitor> createDefault();

    // Hands every block to `sink` on the monitor's own thread until `stop`.
    // Returns at once; a sound server that cannot be reached delivers nothing.
    virtual void start(Sink sink) = 0;
    // Returns once no more blocks come.
    virtual void stop() = 0;
};

#pragma once

#include <functional>
#include <memory>

// The sound of the default input device, as 32-bit float samples.
class Microphone {
public:
    enum class Access { Undetermined, Granted, Denied };
    struct Block {
        const float* samples;  // interleaved
        long frames;
        int channels;
        double rate;  // Hz
    };
    using Sink = std::function<void(const Block&)>;

    virtual ~Microphone() = default;
    static std::unique_ptr<Microphone> createDefault();

    // Whether the user lets this program listen.
    virtual Access access() const = 0;
    // Asks the user; `answer` is called once, on any thread, with the verdict.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
    // Hands every block to `sink` on the microphone's own thread until
    // `stop`. False when there is nothing to listen to; a sound server that
    // goes away later delivers nothing more.
    virtual bool start(Sink sink) = 0;
    // Returns once no more blocks come.
    virtual void stop() = 0;
};

#pragma once

#include <utility>
#include <vector>

#include "platform/Microphone.h"

// The microphone as the test plays into it: blocks reach the sink on the
// calling thread; the access answer waits until the test gives it.
class FakeMicrophone : public Microphone {
public:
    Access access() const override { return accessState; }
    void requestAccess(std::function<void(bool granted)> answer) override {
        ++requests;
        m_answers.push_back(std::move(answer));
    }
    bool start(Sink sink) override {
        if (!hasDevice) return false;
        ++starts;
        m_sink = std::move(sink);
        return true;
    }
    void stop() override { m_sink = nullptr; }

    bool running() const { return bool(m_sink); }
    // Answers every open access request, each once.
    void answer(bool granted) {
        for (auto& pending : std::exchange(m_answers, {})) pending(granted);
    }
    // Interleaved samples of `channels` channels at `rate` Hz.
    void play(const std::vector<float>& samples, int channels = 1, double rate = 48000) {
        if (m_sink) m_sink({samples.data(), long(samples.size()) / channels, channels, rate});
    }

    Access accessState = Access::Granted;
    bool hasDevice = true;
    int starts = 0;
    int requests = 0;

private:
    Sink m_sink;
    std::vector<std::function<void(bool)>> m_answers;
};

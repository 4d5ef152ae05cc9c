#pragma once

#include <array>
#include <optional>

// Splits the output's samples into four bands (below 90 Hz, 90–250 Hz,
// 250–2000 Hz, above 2000 Hz) with three one-pole low-passes, and smooths
// each band's level against its own slowly falling peak. Used on the
// monitor's thread only.
class LevelAnalyzer {
public:
    using Levels = std::array<float, 4>;
    static constexpr double kDefaultRate = 48000;
    static constexpr double kPublishInterval = 1.0 / 24;

    // A rate of 0 or less counts as 48000 Hz.
    explicit LevelAnalyzer(double rate);

    // One block of interleaved samples; the levels when they are due to be
    // handed out (at most 24 times a second by `now`, in seconds), else none
    // (they still moved).
    std::optional<Levels> process(const float* samples, long frames, int channels, double now);

    const Levels& levels() const { return m_levels; }
    float coefficient(int i) const { return m_a[i]; }

private:
    std::array<float, 3> m_a{};   // 90 Hz, 250 Hz, 2 kHz
    std::array<float, 3> m_lp{};  // their states
    Levels m_levels{};
    Levels m_peaks{0.02f, 0.02f, 0.02f, 0.02f};
    double m_lastPublish = 0;
};

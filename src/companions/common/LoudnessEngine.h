#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <vector>

// Measures loudness after ITU-R BS.1770 and EBU R128 on the first two
// channels of interleaved float samples: K-weighting, 100-ms sub-blocks,
// 400-ms gating blocks every 100 ms with the absolute and relative gates, a
// held sample peak and the true peak from 4× polyphase oversampling.
//
// `process` runs on one feeding thread; `compute` and `reset` may run on
// another. The feeding thread holds the lock for one buffer at a time, so a
// reset always falls between two buffers.
class LoudnessEngine {
public:
    // How many gating blocks a measurement keeps.
    enum class Span {
        // The last hour: a live meter runs for as long as the program does.
        LastHour,
        // All of them: a file is measured from its start to its end.
        Whole,
    };

    struct Values {
        double momentary = kFloor;
        double shortTerm = kFloor;
        std::optional<double> integrated;
        double peak = kFloor;
        double truePeak = kFloor;
    };

    // The floor of every published value: nothing measured.
    static constexpr double kFloor = -70;
    static constexpr int kSubBlocksKept = 30;            // 3 s of 100-ms sub-blocks
    static constexpr int kGatingBlocksPerHour = 36'000;  // 400-ms blocks every 100 ms
    // The held peak falls to this fraction of itself per sub-block.
    static constexpr double kPeakFall = 0.93;

    explicit LoudnessEngine(Span span = Span::LastHour);

    // Feeds `frames` frames of `channels` interleaved samples at `rate` Hz.
    // Channel counts of 0 and 1 are mono, which counts as playing on both
    // sides; channels beyond the second are not measured.
    void process(const float* samples, long frames, int channels, double rate);
    Values compute() const;
    // Starts a new measurement; the filters keep their state.
    void reset();

    // The loudness of a mean square and a linear peak in dB, both floored.
    static double loudness(double meanSquare);
    static double decibels(double peak);

private:
    static constexpr int kTaps = 12;     // per oversampling phase
    static constexpr int kPhases = 3;    // the phases between two samples
    static constexpr int kChunk = 1024;  // frames filtered per channel pass
    struct Biquad {
        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    };
    struct Channel {
        std::array<double, 4> z{};               // two states of each stage
        std::array<float, kTaps - 1> history{};  // the last samples, oldest first
    };

    void configure(double rate);
    // Filters one run of frames of channel `c` and returns its energy.
    double filter(Channel& channel, const float* samples, long frames, int stride);
    void pushBlock();
    void appendGating(double meanSquare);
    std::optional<double> integrated() const;

    mutable std::mutex m_lock;
    Span m_span;
    double m_rate = 0;
    long m_subBlockFrames = 0;
    Biquad m_shelf;
    Biquad m_highPass;
    std::array<Channel, 2> m_channels;
    std::array<std::array<float, kTaps>, kPhases> m_phases{};
    float m_phaseGain = 0;  // the largest sum of absolute taps of a phase
    std::array<float, kTaps + kChunk> m_scratch{};

    double m_blockEnergy = 0;
    long m_blockSamples = 0;
    double m_blockPeak = 0;
    std::array<double, kSubBlocksKept> m_blocks{};  // a ring
    int m_blockCount = 0;
    int m_blockNext = 0;
    std::vector<double> m_gating;  // a ring of the last hour, or the whole list
    std::size_t m_gatingNext = 0;
    double m_peakHold = 0;
    double m_truePeakMax = 0;
};

/*
 * Feeds synthetic stereo blocks to LevelAnalyzer and checks its filter coefficients, band levels
 * and output rate. Time is an argument of each process call, so the tests choose how far apart
 * blocks lie, and levels carry over from block to block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "media/LevelAnalyzer.h"

namespace {

// A stereo block of a sine at `hz` and `amplitude`, both channels alike.
std::vector<float> sine(double hz, double amplitude, long frames, long offset = 0) {
    std::vector<float> out;
    for (long f = 0; f < frames; ++f) {
        const float x =
            float(amplitude * std::sin(2 * std::numbers::pi * hz * double(f + offset) / 48000));
        out.push_back(x);
        out.push_back(x);
    }
    return out;
}

TEST(LevelAnalyzerTest, ARateOfNothingCountsAsTheUsualOne) {
    const LevelAnalyzer usual(48000), none(0);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(none.coefficient(i), usual.coefficient(i));
    EXPECT_NEAR(usual.coefficient(0), 1 - std::exp(-2 * std::numbers::pi * 90 / 48000), 1e-7);
}

TEST(LevelAnalyzerTest, ASteadyToneFillsItsOwnBandAndFadesWhenItStops) {
    LevelAnalyzer analyzer(48000);
    double now = 0;
    for (int block = 0; block < 200; ++block) {
        // The offset continues the sine where the last block ended; restarting at phase 0 could
        // add clicks that spill into other bands.
        const auto samples = sine(1000, 0.5, 480, block * 480);
        analyzer.process(samples.data(), 480, 2, now += 0.01);
    }
    // Kept as a reference, so it shows the levels after later blocks too; the value before the
    // last block has to be copied.
    const auto& levels = analyzer.levels();
    EXPECT_NEAR(levels[2], 1.0, 0.02) << "1 kHz lies between 250 and 2000 Hz";

    // Silence: once the filters have rung out, every level loses 12 % of
    // its distance to 0 per block.
    const std::vector<float> silence(960, 0.0f);
    for (int block = 0; block < 5; ++block) analyzer.process(silence.data(), 480, 2, now += 0.01);
    const float before = levels[2];
    analyzer.process(silence.data(), 480, 2, now += 0.01);
    EXPECT_NEAR(levels[2], before * 0.88f, 1e-4);
}

TEST(LevelAnalyzerTest, AQuietBandIsMeasuredAgainstTheFloor) {
    LevelAnalyzer analyzer(48000);
    // A constant offset of 0.001 lives in the lowest band only.
    const std::vector<float> hum(960, 0.001f);
    for (int block = 0; block < 4000; ++block) analyzer.process(hum.data(), 480, 2, block);
    // Expected is 0.001 / 0.004 = 0.25: measured against its own loudness, the steady offset would
    // come out near 1.
    EXPECT_NEAR(analyzer.levels()[0], 0.001 / 0.004, 0.01);
}

TEST(LevelAnalyzerTest, LevelsAreHandedOutAtMost24TimesASecond) {
    LevelAnalyzer analyzer(48000);
    const auto samples = sine(440, 0.3, 240);
    int handed = 0;
    // Eight blocks make 40 ms, short of 41.7 ms, and nine make 45 ms. Blocks 9, 18 and so on to
    // 198 hand out levels, which is 22; the first block does not.
    for (int block = 1; block <= 200; ++block)
        handed += analyzer.process(samples.data(), 240, 2, block * 0.005).has_value();
    EXPECT_EQ(handed, 22) << "a second of 5 ms blocks: every ninth is more than 1/24 s on";
    EXPECT_FALSE(analyzer.process(samples.data(), 0, 2, 100).has_value()) << "no frames";
    EXPECT_FALSE(analyzer.process(nullptr, 240, 2, 200).has_value()) << "no data";
}

}  // namespace

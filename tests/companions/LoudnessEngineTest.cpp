#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "companions/common/LoudnessEngine.h"

namespace {

// A stretch of a sine: its level as the peak in dBFS, its length in seconds.
struct Tone {
    double dbfs;
    double seconds;
};

// Feeds sines of `frequency` Hz to both channels of a stereo stream, stretch
// after stretch with the phase carried on, in buffers of 10 ms.
void playTones(LoudnessEngine& engine, double frequency, const std::vector<Tone>& tones,
               double rate = 48000) {
    const long buffer = static_cast<long>(rate / 100);
    std::vector<float> samples(static_cast<std::size_t>(buffer) * 2);
    double phase = 0;
    const double step = 2 * std::numbers::pi * frequency / rate;
    for (const Tone& tone : tones) {
        const double amplitude = tone.dbfs <= -200 ? 0 : std::pow(10, tone.dbfs / 20);
        long left = std::lround(tone.seconds * rate);
        while (left > 0) {
            const long frames = std::min(left, buffer);
            for (long i = 0; i < frames; ++i) {
                const auto x = static_cast<float>(amplitude * std::sin(phase));
                samples[static_cast<std::size_t>(2 * i)] = x;
                samples[static_cast<std::size_t>(2 * i + 1)] = x;
                phase += step;
            }
            engine.process(samples.data(), frames, 2, rate);
            left -= frames;
        }
    }
}

// One buffer of a sine of amplitude 1 on the channels chosen.
std::vector<float> fullScaleSine(int channels, bool secondSilent, double seconds,
                                 double frequency = 997, double rate = 48000) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const auto x = static_cast<float>(
            std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                (c == 1 && secondSilent) ? 0.0f : x;
    }
    return samples;
}

}  // namespace

// EBU Tech 3341, cases 1–5: sines of 1 kHz on both channels.
struct IntegratedCase {
    const char* name;
    std::vector<Tone> tones;
    double expected;
    bool momentaryAndShortTerm;  // steady to the end: M and S read it too
};

class Tech3341Integrated : public testing::TestWithParam<IntegratedCase> {};

TEST_P(Tech3341Integrated, ReadsWithinATenthOfALoudnessUnit) {
    const IntegratedCase& c = GetParam();
    LoudnessEngine engine;
    playTones(engine, 1000, c.tones);
    const LoudnessEngine::Values values = engine.compute();
    ASSERT_TRUE(values.integrated);
    EXPECT_NEAR(*values.integrated, c.expected, 0.1);
    if (c.momentaryAndShortTerm) {
        EXPECT_NEAR(values.momentary, c.expected, 0.1);
        EXPECT_NEAR(values.shortTerm, c.expected, 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tech3341Integrated,
    testing::Values(IntegratedCase{"case1", {{-23, 20}}, -23, true},
                    IntegratedCase{"case2", {{-33, 20}}, -33, true},
                    IntegratedCase{"case3", {{-36, 10}, {-23, 60}, {-36, 10}}, -23, false},
                    IntegratedCase{"case4",
                                   {{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}},
                                   -23,
                                   false},
                    IntegratedCase{"case5", {{-26, 20}, {-20, 20.1}, {-26, 20}}, -23, false}),
    [](const auto& info) { return std::string(info.param.name); });

// EBU Tech 3341, cases 15–19: the peak of a sine falls on a sample or between
// two; at a quarter of the rate the samples read 0 dBFS while the wave
// reaches +3 dBTP between them.
struct TruePeakCase {
    const char* name;
    double frequency;
    double amplitude;
    double phase;  // radians at the first sample
    double expected;
};

class Tech3341TruePeak : public testing::TestWithParam<TruePeakCase> {};

TEST_P(Tech3341TruePeak, ReadsWithinTheTolerance) {
    const TruePeakCase& c = GetParam();
    const double rate = 48000;
    std::vector<float> samples(48000 * 2);
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        // Faded in over 10 ms: a wave that starts at its crest is a step,
        // whose ringing would be a true peak of its own.
        const double fade = std::min(1.0, static_cast<double>(i) / 480);
        const auto x = static_cast<float>(
            fade * c.amplitude *
            std::sin(2 * std::numbers::pi * c.frequency * static_cast<double>(i) / rate + c.phase));
        samples[2 * i] = x;
        samples[2 * i + 1] = x;
    }
    LoudnessEngine engine;
    engine.process(samples.data(), 48000, 2, rate);
    const double truePeak = engine.compute().truePeak;
    EXPECT_LE(truePeak, c.expected + 0.2);
    EXPECT_GE(truePeak, c.expected - 0.4);
}

namespace {
// The phase that puts the wave's crest half a sample after a sample.
double crestBetweenSamples(double frequency) {
    return std::numbers::pi / 2 - std::numbers::pi * frequency / 48000;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, Tech3341TruePeak,
    testing::Values(TruePeakCase{"case15", 576, 0.5, std::numbers::pi / 2, -6.02},
                    TruePeakCase{"case16", 576, 0.5, crestBetweenSamples(576), -6.02},
                    TruePeakCase{"case17", 1152, 0.5, std::numbers::pi / 2, -6.02},
                    TruePeakCase{"case18", 1152, 0.5, crestBetweenSamples(1152), -6.02},
                    TruePeakCase{"case19", 12000, std::numbers::sqrt2, std::numbers::pi / 4, 3.01}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoudnessEngine, NothingMeasuredReadsTheFloor) {
    LoudnessEngine engine;
    LoudnessEngine::Values values = engine.compute();
    EXPECT_EQ(values.momentary, -70);
    EXPECT_EQ(values.shortTerm, -70);
    EXPECT_FALSE(values.integrated);
    EXPECT_EQ(values.peak, -70);
    EXPECT_EQ(values.truePeak, -70);

    // Digital silence measures nothing either.
    const std::vector<float> silence(48000 * 2, 0.0f);
    engine.process(silence.data(), 48000, 2, 48000);
    values = engine.compute();
    EXPECT_EQ(values.momentary, -70);
    EXPECT_EQ(values.shortTerm, -70);
    EXPECT_FALSE(values.integrated);
    EXPECT_EQ(values.truePeak, -70);
}

TEST(LoudnessEngine, FullScaleSineOf997HzReadsZeroOnBothSidesAndMinusThreeOnOne) {
    struct Case {
        const char* name;
        int channels;
        bool secondSilent;
        double expected;
    } cases[] = {
        {"mono", 1, false, 0.0},
        {"both channels", 2, false, 0.0},
        {"one channel of two", 2, true, -3.0},
        {"first two of three", 3, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoudnessEngine engine;
        const std::vector<float> samples = fullScaleSine(c.channels, c.secondSilent, 3);
        engine.process(samples.data(), 3 * 48000, c.channels, 48000);
        const LoudnessEngine::Values values = engine.compute();
        EXPECT_NEAR(values.momentary, c.expected, 0.05);
        EXPECT_NEAR(values.shortTerm, c.expected, 0.05);
        ASSERT_TRUE(values.integrated);
        EXPECT_NEAR(*values.integrated, c.expected, 0.05);
    }
}

TEST(LoudnessEngine, MomentaryWaitsForFourHundredMilliseconds) {
    LoudnessEngine engine;
    const std::vector<float> samples = fullScaleSine(2, false, 0.3);
    engine.process(samples.data(), static_cast<long>(0.3 * 48000), 2, 48000);
    LoudnessEngine::Values values = engine.compute();
    EXPECT_EQ(values.momentary, -70);
    EXPECT_GT(values.shortTerm, -5);  // the three sub-blocks there are
    EXPECT_FALSE(values.integrated);

    const std::vector<float> more = fullScaleSine(2, false, 0.1);
    engine.process(more.data(), 4800, 2, 48000);
    values = engine.compute();
    EXPECT_GT(values.momentary, -5);
    EXPECT_TRUE(values.integrated);
}

TEST(LoudnessEngine, HeldPeakFallsPerSubBlockWhileTheTruePeakStays) {
    LoudnessEngine engine;
    std::vector<float> click(4800 * 2, 0.0f);
    click[0] = 1.0f;
    engine.process(click.data(), 4800, 2, 48000);
    EXPECT_NEAR(engine.compute().peak, 0.0, 1e-9);
    const double truePeak = engine.compute().truePeak;
    EXPECT_GE(truePeak, 0.0);

    const std::vector<float> silence(4800 * 2, 0.0f);
    for (int block = 1; block <= 10; ++block) {
        engine.process(silence.data(), 4800, 2, 48000);
        EXPECT_NEAR(engine.compute().peak, 20 * std::log10(std::pow(0.93, block)), 1e-9);
    }
    // Down to the floor, and no further.
    for (int block = 0; block < 300; ++block) engine.process(silence.data(), 4800, 2, 48000);
    EXPECT_EQ(engine.compute().peak, -70);
    EXPECT_EQ(engine.compute().truePeak, truePeak);
}

TEST(LoudnessEngine, RelativeGateLeavesOutAQuietPassage) {
    // Twenty seconds 20 LU below the rest: its blocks fail the relative gate,
    // those at -72 dBFS the absolute one.
    LoudnessEngine engine;
    playTones(engine, 1000, {{-23, 20}, {-43, 20}, {-23, 20}, {-120, 5}});
    ASSERT_TRUE(engine.compute().integrated);
    EXPECT_NEAR(*engine.compute().integrated, -23, 0.1);
}

TEST(LoudnessEngine, ResetStartsANewMeasurement) {
    LoudnessEngine engine;
    playTones(engine, 1000, {{-10, 2}});
    engine.reset();
    LoudnessEngine::Values values = engine.compute();
    EXPECT_EQ(values.momentary, -70);
    EXPECT_EQ(values.shortTerm, -70);
    EXPECT_FALSE(values.integrated);
    EXPECT_EQ(values.peak, -70);
    EXPECT_EQ(values.truePeak, -70);

    playTones(engine, 1000, {{-30, 0.1}});
    EXPECT_NEAR(engine.compute().shortTerm, -30, 0.2);
    EXPECT_EQ(engine.compute().momentary, -70);
}

TEST(LoudnessEngine, NewRateRedesignsTheFiltersAndKeepsTheMeasurement) {
    LoudnessEngine engine;
    playTones(engine, 1000, {{-23, 5}}, 48000);
    playTones(engine, 1000, {{-23, 5}}, 44100);
    const LoudnessEngine::Values values = engine.compute();
    EXPECT_NEAR(values.shortTerm, -23, 0.1);
    ASSERT_TRUE(values.integrated);
    EXPECT_NEAR(*values.integrated, -23, 0.1);
}

TEST(LoudnessEngine, BuffersWithoutSamplesAreSkipped) {
    LoudnessEngine engine;
    const float one = 1.0f;
    engine.process(nullptr, 100, 2, 48000);
    engine.process(&one, 0, 2, 48000);
    engine.process(&one, 1, 2, 0);
    EXPECT_EQ(engine.compute().shortTerm, -70);
}

TEST(LoudnessEngine, AWholeMeasurementKeepsMoreThanAnHour) {
    // At a low rate an hour passes quickly: 50 minutes of a tone, then 20
    // minutes 10 dB quieter, which passes both gates.
    const double rate = 4000;
    const std::vector<Tone> programme{{-20, 50 * 60}, {-30, 20 * 60}};
    LoudnessEngine whole(LoudnessEngine::Span::Whole);
    LoudnessEngine lastHour(LoudnessEngine::Span::LastHour);
    LoudnessEngine loudAlone;
    playTones(whole, 500, programme, rate);
    playTones(lastHour, 500, programme, rate);
    playTones(loudAlone, 500, {{-20, 10}}, rate);
    const double loud = *loudAlone.compute().integrated;
    // Equal blocks: the mean of 50 loud minutes and 20 at a tenth the energy.
    EXPECT_NEAR(*whole.compute().integrated, loud + 10 * std::log10((50 + 2.0) / 70), 0.02);
    EXPECT_NEAR(*lastHour.compute().integrated, loud + 10 * std::log10((40 + 2.0) / 60), 0.02);
}

// The loudness meter runs on every sample the machine plays: its cost per
// sample against libebur128 measuring the same (momentary, short-term,
// integrated, sample and true peak), fed as the output reaches it, in
// buffers of 10 ms. Both must agree within 0.1 LU and 0.2 dB, else the run
// reports an error instead of a speed.
#include <benchmark/benchmark.h>
#include <ebur128.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "companions/common/LoudnessEngine.h"

namespace {

constexpr double kRate = 48000;
constexpr long kBuffer = 480;
constexpr int kChannels = 2;

// Thirty seconds of programme: a chord over noise, its level swelling and
// falling by 20 dB every few seconds.
const std::vector<float>& programme() {
    static const std::vector<float> samples = [] {
        const long frames = static_cast<long>(30 * kRate);
        std::vector<float> out(static_cast<std::size_t>(frames * kChannels));
        std::mt19937 random(7);
        std::normal_distribution<float> noise(0, 0.05f);
        for (long f = 0; f < frames; ++f) {
            const double t = static_cast<double>(f) / kRate;
            const double level = std::pow(10, -1 + std::sin(2 * std::numbers::pi * t / 7));
            const double chord = std::sin(2 * std::numbers::pi * 220 * t) +
                                 0.6 * std::sin(2 * std::numbers::pi * 277.2 * t) +
                                 0.4 * std::sin(2 * std::numbers::pi * 3300 * t);
            for (int c = 0; c < kChannels; ++c)
                out[static_cast<std::size_t>(f * kChannels + c)] =
                    static_cast<float>(level * 0.3 * chord) + noise(random);
        }
        return out;
    }();
    return samples;
}

long frames() {
    return static_cast<long>(programme().size()) / kChannels;
}

struct Reading {
    double integrated;
    double truePeak;
};

Reading measureOurs() {
    LoudnessEngine engine(LoudnessEngine::Span::Whole);
    const float* samples = programme().data();
    for (long done = 0; done < frames(); done += kBuffer)
        engine.process(samples + done * kChannels, std::min(kBuffer, frames() - done), kChannels,
                       kRate);
    const LoudnessEngine::Values values = engine.compute();
    return {values.integrated.value_or(-70), values.truePeak};
}

Reading measureReference() {
    ebur128_state* state = ebur128_init(kChannels, static_cast<unsigned long>(kRate),
                                        EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I |
                                            EBUR128_MODE_SAMPLE_PEAK | EBUR128_MODE_TRUE_PEAK);
    const float* samples = programme().data();
    for (long done = 0; done < frames(); done += kBuffer)
        ebur128_add_frames_float(state, samples + done * kChannels,
                                 static_cast<std::size_t>(std::min(kBuffer, frames() - done)));
    double integrated = -70;
    ebur128_loudness_global(state, &integrated);
    double truePeak = 0;
    for (unsigned int c = 0; c < kChannels; ++c) {
        double peak = 0;
        ebur128_true_peak(state, c, &peak);
        truePeak = std::max(truePeak, peak);
    }
    ebur128_destroy(&state);
    return {integrated, 20 * std::log10(truePeak)};
}

// Runs `measure` as the benchmark, after checking that both meters agree.
void run(benchmark::State& state, Reading (*measure)()) {
    const Reading ours = measureOurs();
    const Reading reference = measureReference();
    if (std::abs(ours.integrated - reference.integrated) > 0.1 ||
        std::abs(ours.truePeak - reference.truePeak) > 0.2) {
        state.SkipWithError("the two meters disagree");
        return;
    }
    state.counters["LUFS"] = ours.integrated;
    state.counters["ref_LUFS"] = reference.integrated;
    state.counters["dBTP"] = ours.truePeak;
    state.counters["ref_dBTP"] = reference.truePeak;
    for (auto _ : state) benchmark::DoNotOptimize(measure());
    state.SetItemsProcessed(state.iterations() * frames() * kChannels);
}

}  // namespace

static void BM_LoudnessEngine(benchmark::State& state) {
    run(state, measureOurs);
}
BENCHMARK(BM_LoudnessEngine)->Unit(benchmark::kMillisecond);

static void BM_Ebur128(benchmark::State& state) {
    run(state, measureReference);
}
BENCHMARK(BM_Ebur128)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

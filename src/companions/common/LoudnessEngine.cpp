/*
 * Turns interleaved samples into momentary, short-term and integrated loudness and two kinds of
 * peak. process() cuts each buffer into runs that end at sub-block borders, filter() weights a run
 * and tracks its peaks, and pushBlock() closes a full sub-block and feeds the gating list.
 * compute() derives the published values from those stores without changing them. One lock covers
 * the whole state, and the private helpers expect it to be held already.
 */
#include "companions/common/LoudnessEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

constexpr double kLoudnessOffset = -0.691;
constexpr int kOversampling = 4;
// The polyphase filter of the true peak: a Hann-windowed sinc over 49 taps
// at four times the rate; its centre phase is the sample itself.
constexpr int kFilterLength = 49;

// The mean square whose loudness is `lufs`; gates compare mean squares, so a
// block costs no logarithm.
double meanSquareOf(double lufs) {
    // The inverse of loudness() above its floor: -70 gives about 1.17e-7.
    return std::pow(10.0, (lufs - kLoudnessOffset) / 10);
}

}  // namespace

LoudnessEngine::LoudnessEngine(Span span) : m_span(span) {
    // The live ring is made here, never on the feeding thread.
    if (m_span == Span::LastHour) m_gating.reserve(kGatingBlocksPerHour);

    std::array<double, kFilterLength> h{};
    for (int i = 0; i < kFilterLength; ++i) {
        // The centre is i = 24, where the sinc is 1. It is zero at every other fourth tap from
        // there, which is why the phase that falls on the samples needs no filtering.
        const double m = std::numbers::pi * (i - (kFilterLength - 1) / 2) / kOversampling;
        const double sinc = m == 0 ? 1.0 : std::sin(m) / m;
        const double hann = 0.5 * (1 - std::cos(2 * std::numbers::pi * i / (kFilterLength - 1)));
        h[static_cast<std::size_t>(i)] = sinc * hann;
    }
    // Phase k takes every fourth tap from k on; the highest index used is 4 * 11 + 3 = 47, inside
    // the 49 taps.
    for (int k = 1; k <= kPhases; ++k) {
        auto& phase = m_phases[static_cast<std::size_t>(k - 1)];
        for (int j = 0; j < kTaps; ++j)
            phase[static_cast<std::size_t>(j)] =
                static_cast<float>(h[static_cast<std::size_t>(kOversampling * j + k)]);
        // The sum of absolute taps bounds the output: a phase cannot exceed this gain times the
        // loudest input sample. filter() relies on it to skip work.
        float gain = 0;
        for (float tap : phase) gain += std::abs(tap);
        m_phaseGain = std::max(m_phaseGain, gain);
    }
}

double LoudnessEngine::loudness(double meanSquare) {
    // Written as a negation so that NaN ends at the floor as well as zero, whose logarithm would
    // be minus infinity.
    if (!(meanSquare > 0)) return kFloor;
    return std::max(10 * std::log10(meanSquare) + kLoudnessOffset, kFloor);
}

double LoudnessEngine::decibels(double peak) {
    if (!(peak > 0)) return kFloor;
    return std::max(20 * std::log10(peak), kFloor);
}

void LoudnessEngine::configure(double rate) {
    m_rate = rate;
    // 4800 frames at 48 kHz. At least one frame is needed, or process() would take runs of no
    // frames and never finish.
    m_subBlockFrames = std::max(1L, static_cast<long>(rate / 10));

    // The high shelf of about +4 dB at 1682 Hz.
    {
        // The coefficients are derived from the rate, so the curve keeps its place in Hz: K is the
        // tangent of pi times the corner frequency over the rate.
        const double K = std::tan(5284.078578647628 / rate);
        const double Q = 0.7071752369554196;
        const double Vh = 1.5848647011308556;
        const double Vb = 1.2587209302325617;
        const double a0 = 1 + K / Q + K * K;
        m_shelf = {(Vh + Vb * K / Q + K * K) / a0, 2 * (K * K - Vh) / a0,
                   (Vh - Vb * K / Q + K * K) / a0, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    }
    // The high-pass at 38 Hz.
    {
        const double K = std::tan(119.8061151453059 / rate);
        const double Q = 0.5003270373238773;
        const double a0 = 1 + K / Q + K * K;
        // The numerator 1, -2, 1 sums to zero, so a constant offset in the signal adds no loudness
        // once the filter has settled.
        m_highPass = {1, -2, 1, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    }
    // The old filter states belong to the old coefficients. Measured blocks and peaks carry on
    // across a change of rate.
    for (Channel& channel : m_channels) channel.z = {};
}

void LoudnessEngine::process(const float* samples, long frames, int channels, double rate) {
    if (!samples || frames <= 0 || !(rate > 0) || !std::isfinite(rate)) return;
    const int stride = std::max(channels, 1);
    const int measured = std::min(stride, 2);
    std::lock_guard lock(m_lock);
    // The stored rate starts at 0, so the first accepted buffer always sets up the filters.
    if (rate != m_rate) configure(rate);

    long done = 0;
    while (done < frames) {
        // A lower rate can leave the running sub-block already full.
        if (m_blockSamples >= m_subBlockFrames) pushBlock();
        // A run ends at the buffer, the scratch space or the sub-block, whichever comes first. At
        // 48 kHz a fresh sub-block of 4800 frames takes four runs of 1024 and one of 704.
        const long run =
            std::min({frames - done, static_cast<long>(kChunk), m_subBlockFrames - m_blockSamples});
        double energy = 0;
        for (int c = 0; c < measured; ++c)
            energy += filter(m_channels[static_cast<std::size_t>(c)], samples + done * stride + c,
                             run, stride);
        // A mono signal counts as playing on both channels.
        m_blockEnergy += measured < 2 ? 2 * energy : energy;
        m_blockSamples += run;
        done += run;
        if (m_blockSamples >= m_subBlockFrames) pushBlock();
    }
}

// The scratch buffer holds the last 11 samples of the previous run, then the new ones, so the
// oversampling filter sees no seam between runs. The shelf and the high-pass run in series on each
// sample; their output gives the energy, while both peaks come from the unweighted signal.
double LoudnessEngine::filter(Channel& channel, const float* samples, long frames, int stride) {
    constexpr int kHistory = kTaps - 1;
    float* x = m_scratch.data();
    std::copy(channel.history.begin(), channel.history.end(), x);
    float loudest = 0;
    for (int i = 0; i < kHistory; ++i) loudest = std::max(loudest, std::abs(x[i]));

    const Biquad s = m_shelf;
    const Biquad h = m_highPass;
    auto [s1, s2, s3, s4] = channel.z;
    double energy = 0;
    float blockPeak = 0;
    for (long i = 0; i < frames; ++i) {
        const float sample = samples[i * stride];
        x[kHistory + i] = sample;
        blockPeak = std::max(blockPeak, std::abs(sample));
        const double in = sample;
        const double y1 = s.b0 * in + s1;
        s1 = s.b1 * in - s.a1 * y1 + s2;
        s2 = s.b2 * in - s.a2 * y1;
        const double y = h.b0 * y1 + s3;
        s3 = h.b1 * y1 - h.a1 * y + s4;
        s4 = h.b2 * y1 - h.a2 * y;
        energy += y * y;
    }
    channel.z = {s1, s2, s3, s4};
    m_blockPeak = std::max(m_blockPeak, static_cast<double>(blockPeak));
    loudest = std::max(loudest, blockPeak);

    // No point between these samples can rise above the loudest of them
    // times the filter's largest gain: skip the oversampling when that stays
    // below the true peak already found.
    if (loudest * m_phaseGain > m_truePeakMax) {
        // The phases only yield points between samples, so the samples' own peak has to be the
        // starting value.
        float truePeak =
            static_cast<float>(std::max(m_truePeakMax, static_cast<double>(blockPeak)));
        for (long i = 0; i < frames; ++i) {
            const float* newest = x + kHistory + i;
            for (const auto& phase : m_phases) {
                float y = 0;
                // The oldest sample reached is 11 before the newest; for the first frame that is
                // x[0], just inside the history.
                for (int j = 0; j < kTaps; ++j)
                    y += phase[static_cast<std::size_t>(j)] * newest[-j];
                truePeak = std::max(truePeak, std::abs(y));
            }
        }
        m_truePeakMax = truePeak;
    }
    // This also holds for runs shorter than the history: after 4 frames, 7 older samples and the 4
    // new ones are kept.
    std::copy(x + frames, x + frames + kHistory, channel.history.begin());
    return energy;
}

void LoudnessEngine::pushBlock() {
    // The energy is summed over the channels but divided by frames, so two equal channels read
    // about 3 dB above one of them.
    const double meanSquare = m_blockEnergy / static_cast<double>(std::max(m_blockSamples, 1L));
    m_blocks[static_cast<std::size_t>(m_blockNext)] = meanSquare;
    m_blockNext = (m_blockNext + 1) % kSubBlocksKept;
    m_blockCount = std::min(m_blockCount + 1, kSubBlocksKept);
    if (m_blockCount >= 4) {
        double sum = 0;
        // m_blockNext already points past the newest sub-block, so back = 1 is the newest. Adding
        // the ring size keeps the index positive: with next = 2, back = 3 gives slot 29.
        for (int back = 1; back <= 4; ++back)
            sum += m_blocks[static_cast<std::size_t>((m_blockNext - back + kSubBlocksKept) %
                                                     kSubBlocksKept)];
        appendGating(sum / 4);
    }
    // A louder sub-block lifts the hold at once; otherwise it falls by about 0.63 dB per
    // sub-block, some 6.3 dB in a second.
    m_peakHold = std::max(m_blockPeak, m_peakHold * kPeakFall);
    m_blockEnergy = 0;
    m_blockSamples = 0;
    m_blockPeak = 0;
}

void LoudnessEngine::appendGating(double meanSquare) {
    if (m_span == Span::Whole || m_gating.size() < kGatingBlocksPerHour) {
        m_gating.push_back(meanSquare);
        return;
    }
    // Once the ring is full, m_gatingNext marks the oldest block, which the new one replaces.
    m_gating[m_gatingNext] = meanSquare;
    m_gatingNext = (m_gatingNext + 1) % kGatingBlocksPerHour;
}

LoudnessEngine::Values LoudnessEngine::compute() const {
    std::lock_guard lock(m_lock);
    Values values;
    auto lastBlocks = [this](int count) {
        double sum = 0;
        for (int back = 1; back <= count; ++back)
            sum += m_blocks[static_cast<std::size_t>((m_blockNext - back + kSubBlocksKept) %
                                                     kSubBlocksKept)];
        return sum / count;
    };
    if (m_blockCount >= 4) values.momentary = loudness(lastBlocks(4));
    // Until 30 sub-blocks exist, the short-term value averages those there are, so it appears
    // after the first one, while the momentary value waits for four.
    if (m_blockCount > 0) values.shortTerm = loudness(lastBlocks(m_blockCount));
    values.integrated = integrated();
    values.peak = decibels(m_peakHold);
    values.truePeak = decibels(m_truePeakMax);
    return values;
}

// Takes two passes, since the relative gate depends on the mean of what passes the absolute one.
// For one block at -20 and one at -50 the first mean is about -23, the gate lies at -33, the quiet
// block drops out and the result is -20. The caller holds the lock, which cannot be taken twice.
std::optional<double> LoudnessEngine::integrated() const {
    // The order of the blocks plays no part in the gates.
    static const double absoluteGate = meanSquareOf(kFloor);
    double sum = 0;
    std::size_t kept = 0;
    for (double e : m_gating) {
        if (e > absoluteGate) {
            sum += e;
            ++kept;
        }
    }
    if (kept == 0) return {};
    const double relativeGate = meanSquareOf(loudness(sum / static_cast<double>(kept)) - 10);
    double gatedSum = 0;
    std::size_t gated = 0;
    for (double e : m_gating) {
        if (e > absoluteGate && e > relativeGate) {
            gatedSum += e;
            ++gated;
        }
    }
    if (gated == 0) return {};
    return loudness(gatedSum / static_cast<double>(gated));
}

void LoudnessEngine::reset() {
    std::lock_guard lock(m_lock);
    // A count of zero is enough to retire the old sub-blocks: nothing reads a slot beyond the
    // count.
    m_blockCount = 0;
    m_blockNext = 0;
    // Clearing keeps the vector's capacity, so refilling the live ring does not allocate on the
    // feeding thread.
    m_gating.clear();
    m_gatingNext = 0;
    m_peakHold = 0;
    m_truePeakMax = 0;
    m_blockEnergy = 0;
    m_blockSamples = 0;
}

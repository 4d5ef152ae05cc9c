/*
 * Compares a block with delayed copies of itself: the delay that fits best is the period, and the
 * sample rate divided by it is the pitch. Short or quiet blocks are turned away before the costly
 * nested loop.
 */
#include "companions/musicians/PitchDetector.h"

#include <cmath>
#include <vector>

namespace PitchDetector {

double rootMeanSquare(const float* samples, int count) {
    if (count <= 0) return 0;
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / count);
}

std::optional<double> detect(const float* x, int n, double rate) {
    if (n <= kMinFrames || rate <= 0) return std::nullopt;
    if (rootMeanSquare(x, n) <= kSilenceGate) return std::nullopt;
    const int shortest = int(rate / kHighest);
    const int longest = std::min(n / 2, int(rate / kLowest));
    if (shortest + 2 >= longest) return std::nullopt;

    // Each lag is compared over equally many samples, and k + tau reaches n - 1 at most. 4096
    // frames at 48000 Hz give lags 40 to 1200 and a window of 2896.
    const int window = n - longest;
    std::vector<float> normalised(size_t(longest) + 1, 1.0f);
    float running = 0;
    for (int tau = 1; tau <= longest; ++tau) {
        float d = 0;
        for (int k = 0; k < window; ++k) {
            const float delta = x[k] - x[k + tau];
            d += delta * delta;
        }
        running += d;
        normalised[size_t(tau)] = running == 0 ? 1.0f : d * float(tau) / running;
    }

    int tau = std::max(shortest, 1);
    while (tau <= longest && normalised[size_t(tau)] >= kThreshold) ++tau;
    if (tau > longest) return std::nullopt;
    while (tau + 1 <= longest && normalised[size_t(tau) + 1] < normalised[size_t(tau)]) ++tau;
    if (tau == 1 || tau == longest) return rate / tau;

    const double a = normalised[size_t(tau) - 1];
    const double b = normalised[size_t(tau)];
    const double c = normalised[size_t(tau) + 1];
    const double divisor = a - 2 * b + c;
    if (divisor == 0) return rate / tau;
    // With a = 0.2 and b = c = 0.1 the lag grows by 0.1 / 0.2, half a sample towards c.
    return rate / (tau + (a - c) / (2 * divisor));
}

}  // namespace PitchDetector

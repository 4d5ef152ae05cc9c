#pragma once

#include <optional>

// Finds the pitch of one played or sung note in a block of samples by the
// YIN method: the cumulative-mean-normalised difference function, its first
// dip below 0.15 between 40 Hz and 1200 Hz, refined by a parabola.
namespace PitchDetector {

inline constexpr double kThreshold = 0.15;
inline constexpr double kHighest = 1200;  // Hz
inline constexpr double kLowest = 40;     // Hz
// Quieter blocks (root mean square of the raw samples) are silence.
inline constexpr double kSilenceGate = 0.002;
// Blocks of this many frames or fewer give no pitch.
inline constexpr int kMinFrames = 1024;

double rootMeanSquare(const float* samples, int count);
// The frequency in Hz, or none for silence, a short block or no clear dip.
std::optional<double> detect(const float* samples, int count, double rate);

}  // namespace PitchDetector

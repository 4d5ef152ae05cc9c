#pragma once

#include <cmath>

// The jitter of the procedural drawings (weather scenes, calendar paper): the
// fractional part of sin(12.9898·x + 78.233·y) × 43758.5453, in [0, 1). `x`
// is a running index, `y` a fixed seed or channel; the same pair always
// gives the same value.
inline double sineHash(double x, double y) {
    const double v = std::sin(12.9898 * x + 78.233 * y) * 43758.5453;
    return v - std::floor(v);
}

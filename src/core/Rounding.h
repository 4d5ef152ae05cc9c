#pragma once

#include <cmath>

// The rounding rules that texts and values follow, one helper per rule.
namespace Rounding {

// Halves away from zero: 2.5 gives 3, -2.5 gives -3.
inline double halfAwayFromZero(double value) {
    return std::round(value);
}

// Halves to the even neighbour, as printf's "%.0f" rounds: 62.5 gives 62,
// 63.5 gives 64.
inline double halfToEven(double value) {
    return std::nearbyint(value);
}

}  // namespace Rounding

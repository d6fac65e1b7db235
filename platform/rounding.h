#pragma once
// The one rounding rule of the program: to the nearest whole number, halves
// to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vlm {

// Rounds half to even and saturates at the limits of a 32-bit integer.
inline int32_t roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value); // default mode: nearest, ties to even
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

// Rounds half to even at a number of decimals (0 to 15).
inline double roundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

} // namespace vlm

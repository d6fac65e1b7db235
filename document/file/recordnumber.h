#pragma once
// Whole numbers in the shape records: a field's leading number (its digits,
// sign and decimal point; 0 when it has none) rounded half to even. A number
// beyond 32 bits is a damaged field, not a value to saturate.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace vlm {

// The leading number as a 32-bit integer; nothing when it does not fit.
inline std::optional<int32_t> recordLong(double leadingNumber)
{
    const double r = std::nearbyint(leadingNumber); // default mode: halves to even
    if (!(r >= double(std::numeric_limits<int32_t>::min())
          && r <= double(std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    return static_cast<int32_t>(r);
}

} // namespace vlm

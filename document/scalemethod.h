#pragma once
// How a zoom applies to document dots: 0 one to one, 1 reduce (divide by an
// integer ratio), 2 enlarge (multiply by it).

#include "common/error.h"

#include <cstdint>

namespace ScaleMethod {

constexpr int32_t OneToOne = 0;
constexpr int32_t Reduce = 1;
constexpr int32_t Enlarge = 2;

// A coordinate or length zoomed: multiplied when enlarging, divided with
// truncation toward zero when reducing, unchanged otherwise. Reducing by a
// ratio of 0 throws vlm::Error 11 (division by zero).
inline int32_t scale(int32_t value, int32_t scale_method, int32_t scale_ratio)
{
    if (scale_method == Enlarge)
        return value * scale_ratio;
    if (scale_method == Reduce) {
        if (scale_ratio == 0)
            throw vlm::Error(vlm::ErrorNumber::DivisionByZero);
        return value / scale_ratio;
    }
    return value;
}

} // namespace ScaleMethod

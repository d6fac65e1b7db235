#pragma once
// How a zoom applies to document dots: 0 one to one, 1 reduce (divide by an
// integer ratio), 2 enlarge (multiply by it).
//
// A zoom percentage gives its method and ratio: one to one at 100 %,
// reduced below it, enlarged above it. The ratio is 100 / zoom when
// reducing and zoom / 100 when enlarging, rounded to the nearest whole
// number with halves to even: 33 % reduces by 3, 66 % by 2, 250 % enlarges
// by 2 and 350 % by 4.

#include "platform/error.h"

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

namespace vlm {

// The method and ratio of a zoom percentage. A zoom of 0 or less counts as
// 100 %, as a document stores a zoom of 0.
int32_t scaleMethodForZoom(int32_t zoomPercent);
int32_t scaleRatioForZoom(int32_t zoomPercent);

} // namespace vlm

#pragma once
// A zoom of the design onto the canvas: its method and a whole ratio.
//
// The method applies the ratio to document dots: one to one, reduce (divide
// by the ratio) or enlarge (multiply by it). A zoom percentage gives its
// zoom: one to one at 100 %, reduced below it, enlarged above it. The ratio
// is 100 / zoom when reducing and zoom / 100 when enlarging, rounded to the
// nearest whole number with halves to even: 33 % reduces by 3, 66 % by 2,
// 250 % enlarges by 2 and 350 % by 4.

#include <cstdint>

enum class ScaleMethod : int32_t {
    OneToOne = 0,
    Reduce = 1,
    Enlarge = 2,
};

namespace vlm {

struct Zoom {
    ScaleMethod method = ScaleMethod::OneToOne;
    int32_t ratio = 1;

    // The zoom of a percentage. A zoom of 0 or less counts as 100 %, as a
    // document stores a zoom of 0.
    static Zoom ofPercent(int32_t zoomPercent);

    // A coordinate or length zoomed: multiplied when enlarging, divided with
    // truncation toward zero when reducing, unchanged otherwise. Reducing by
    // a ratio of 0 throws vlm::Error 11 (division by zero).
    int32_t scale(int32_t value) const;

    bool isReducing() const { return method == ScaleMethod::Reduce; }
    bool isEnlarging() const { return method == ScaleMethod::Enlarge; }

    bool operator==(const Zoom &) const = default;
};

} // namespace vlm

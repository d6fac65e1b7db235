/*
 * Checks how vlm::Zoom::ofPercent turns a zoom percentage into a scale method and a whole-number
 * ratio, one table row per case.
 */
#include "common/zoom.h"

#include <gtest/gtest.h>

namespace {

struct ZoomCase {
    int32_t zoom;
    ScaleMethod method;
    int32_t ratio;
};

} // namespace

TEST(ScaleMethod, ZoomGivesMethodAndWholeRatioRoundedHalfToEven)
{
    // Reduce ratios are 100 divided by the zoom and Enlarge ratios the zoom divided by 100. For
    // example, 149 gives 1.49, which rounds to 1 but stays Enlarge. Zero and negative zooms give
    // OneToOne.
    const ZoomCase cases[] = {
        {100, ScaleMethod::OneToOne, 1}, {33, ScaleMethod::Reduce, 3}, // 3.03
        {66, ScaleMethod::Reduce, 2},                                  // 1.515
        {50, ScaleMethod::Reduce, 2},    {20, ScaleMethod::Reduce, 5},
        {40, ScaleMethod::Reduce, 2},                                    // 2.5 to the even 2
        {75, ScaleMethod::Reduce, 1},                                    // 1.33: reduced, but by 1
        {1, ScaleMethod::Reduce, 100},   {250, ScaleMethod::Enlarge, 2}, // 2.5 to the even 2
        {350, ScaleMethod::Enlarge, 4},                                  // 3.5 to the even 4
        {300, ScaleMethod::Enlarge, 3},  {149, ScaleMethod::Enlarge, 1},
        {0, ScaleMethod::OneToOne, 1}, // a zoom of 0 counts as 100 %
        {-50, ScaleMethod::OneToOne, 1},
    };
    for (const ZoomCase &c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(vlm::Zoom::ofPercent(c.zoom).method, c.method);
        EXPECT_EQ(vlm::Zoom::ofPercent(c.zoom).ratio, c.ratio);
    }
}

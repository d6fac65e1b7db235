/*
 * Checks that roundHalfEven sends exact halves to the even neighbour, clamps out-of-range doubles
 * to the int32_t limits, turns NaN into 0, and rounds to a given count of decimals.
 */
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <limits>

using vlm::roundHalfEven;

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        double in;
        int32_t out;
    };
    const Case cases[] = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, 0}, {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7},  {0.0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(Rounding, SaturatesAndIgnoresNaN)
{
    EXPECT_EQ(roundHalfEven(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(roundHalfEven(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Rounding, RoundsAtDecimals)
{
    EXPECT_DOUBLE_EQ(roundHalfEven(1.4567, 2), 1.46);
    EXPECT_DOUBLE_EQ(roundHalfEven(2.0, 2), 2.0);
    // 0.125 is exactly a binary fraction, so it is a true half at two decimals and goes to the
    // even 0.12.
    EXPECT_DOUBLE_EQ(roundHalfEven(0.125, 2), 0.12);
}

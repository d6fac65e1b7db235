/*
 * Tests conversions between pixels, inches, centimetres and millimetres (modes 0 to 3) at a given
 * resolution, the error on a zero resolution, and the unit abbreviations.
 */
#include "platform/error.h"
#include "common/modConversion.h"

#include <gtest/gtest.h>

using namespace modConversion;

TEST(Conversion, BetweenTheFourUnits)
{
    struct Case {
        int mode;
        double value;
        int dpi;
        double toPixels, toUnit, toInches, fromInches;
    };
    // At 300 dpi, 2 inches are 600 pixels, while 2.54 cm and 25.4 mm are each 300; a mode outside
    // 0 to 3 gives 0 in every direction.
    const Case cases[] = {
        {0, 300, 300, 300, 300, 1, 90000},
        {1, 2, 300, 600, 2.0 / 300, 2, 2},
        {2, 2.54, 300, 300, 2.54 / 300 * 2.54, 1, 2.54 * 2.54},
        {3, 25.4, 300, 300, 25.4 / 300 * 25.4, 1, 25.4 * 25.4},
        {7, 5, 300, 0, 0, 0, 0},
        {-1, 5, 300, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(convertUnitToPixels(c.mode, c.value, c.dpi), c.toPixels, 1e-9) << c.mode;
        EXPECT_NEAR(convertPixelsToUnit(c.mode, c.value, c.dpi), c.toUnit, 1e-9) << c.mode;
        EXPECT_NEAR(convertUnitToInches(c.mode, c.value, c.dpi), c.toInches, 1e-9) << c.mode;
        EXPECT_NEAR(convertInchesToUnit(c.mode, c.value, c.dpi), c.fromInches, 1e-9) << c.mode;
    }
    // 300 pixels at 300 dpi are one inch, 25.4 mm.
    EXPECT_NEAR(convertPixelsToUnit(3, 300, 300), 25.4, 1e-12);
}

TEST(Conversion, ZeroResolutionIsADivisionByZero)
{
    try {
        convertPixelsToUnit(Inches, 10, 0);
        FAIL();
    } catch (const vlm::Error &e) {
        // A zero resolution surfaces as a vlm::Error carrying 11.
        EXPECT_EQ(e.number(), 11);
    }
    EXPECT_THROW(convertUnitToInches(Pixels, 10, 0), vlm::Error);
    EXPECT_DOUBLE_EQ(convertUnitToPixels(Inches, 10, 0), 0); // multiplies, does not divide
}

TEST(Conversion, UnitAbbreviations)
{
    EXPECT_EQ(getUnitAbbreviation(0), "px");
    EXPECT_EQ(getUnitAbbreviation(1), "in");
    EXPECT_EQ(getUnitAbbreviation(2), "cm");
    EXPECT_EQ(getUnitAbbreviation(3), "mm");
    // Any other mode reads as pixels.
    EXPECT_EQ(getUnitAbbreviation(9), "px");
}

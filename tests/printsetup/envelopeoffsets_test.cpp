#include "printsetup/modPrint.h"

#include <gtest/gtest.h>

TEST(EnvelopeOffsets, EachFeedPlacesTheEnvelopeOnThePaper)
{
    // A 4 x 3 inch envelope on a 10 x 8 inch printout.
    const struct {
        int32_t feed;
        double left, top;
    } cases[] = {
        {0, 0, 0},   {1, 3, 0}, {2, 6, 0}, {3, 6, 0},    {4, 3, 0},  {5, 0, 0},  {6, 0, 5},
        {7, 0, 2.5}, {8, 0, 0}, {9, 0, 0}, {10, 0, 2.5}, {11, 0, 5}, {12, 0, 0}, {-1, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.feed);
        EXPECT_DOUBLE_EQ(modPrint::getEnvelopeLeftMargin(c.feed, 4, 10), c.left);
        EXPECT_DOUBLE_EQ(modPrint::getEnvelopeTopMargin(c.feed, 3, 8), c.top);
    }

    // Not clamped: an envelope wider or higher than the paper sticks out.
    EXPECT_DOUBLE_EQ(modPrint::getEnvelopeLeftMargin(EnvelopeFeed::PortraitCenterFaceDown, 9.5, 8.5), -0.5);
    EXPECT_DOUBLE_EQ(modPrint::getEnvelopeTopMargin(EnvelopeFeed::LandscapeLeftFaceUp, 9, 8.5), -0.5);
}

/*
 * Tests the transparent key colour chosen for each display depth, how getNonTransparentColor moves
 * colours off it, and the conversions between the rgb layout and Qt's QRgb.
 */
#include "common/modColor.h"
#include "platform/display.h"

#include <gtest/gtest.h>

using namespace modColor;
using vlm::rgb;

TEST(KeyColour, FollowsTheDisplayDepth)
{
    struct Case {
        int bits;
        vlm::Color key, substitute, blackBecomes, nearKeyBecomes;
    };
    // At 24 and 32 bits black is kept and only rgb(0, 1, 0) is moved; at 16 and 8 bits black is
    // the key, and both it and rgb(0, 1, 0) become the substitute.
    const Case cases[] = {
        {32, rgb(0, 1, 0), rgb(1, 1, 0), rgb(0, 0, 0), rgb(1, 1, 0)},
        {24, rgb(0, 1, 0), rgb(1, 1, 0), rgb(0, 0, 0), rgb(1, 1, 0)},
        {16, rgb(0, 0, 0), rgb(16, 0, 0), rgb(16, 0, 0), rgb(16, 0, 0)},
        {8, rgb(0, 0, 0), rgb(128, 0, 0), rgb(128, 0, 0), rgb(128, 0, 0)},
    };
    for (const Case &c : cases) {
        vlm::Display::setBitsPerPixel(c.bits);
        initializeTransparentColors();
        EXPECT_EQ(transparentKeyColor(), c.key) << c.bits;
        EXPECT_EQ(keySubstituteColor(), c.substitute) << c.bits;
        EXPECT_EQ(getNonTransparentColor(vlm::Black), c.blackBecomes) << c.bits;
        EXPECT_EQ(getNonTransparentColor(rgb(0, 1, 0)), c.nearKeyBecomes) << c.bits;
        EXPECT_EQ(getNonTransparentColor(rgb(200, 30, 90)), rgb(200, 30, 90)) << c.bits;
        EXPECT_EQ(getDisplayBitsPerPixel(), c.bits);
    }
    // The depth is global: put it back for the tests that follow.
    vlm::Display::setBitsPerPixel(24);
    initializeTransparentColors();
}

TEST(KeyColour, WindowsLayoutConvertsToQRgb)
{
    // rgb puts red in the low byte; QRgb has red above green above blue, with alpha 0xFF on top.
    EXPECT_EQ(rgb(1, 2, 3), 0x030201u);
    EXPECT_EQ(vlm::toQRgb(rgb(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(vlm::fromQRgb(0x80010203u), rgb(1, 2, 3));
    EXPECT_EQ(vlm::toQRgb(0xFF030201u), 0xFF010203u); // bits above 24 are ignored
}

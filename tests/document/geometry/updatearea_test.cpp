/*
 * Checks the update area, a list of tiles held as the caller's shared boxes. clipArea changes
 * those boxes in place. It grows each tile by 5 on every side, then, when reducing, widens it to
 * multiples of the ratio counted from 0, and finally clips it to the clip box. assignObject copies
 * each tile. The same file checks the rotation helpers: rounding in rotatePoint and the size of a
 * rotated rectangle.
 */
#include "platform/error.h"
#include "document/geometry/clsUpdateArea.h"
#include "document/geometry/modObjectCalculations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds the box from inclusive corners and returns it shared, so the test can still look at the
// box after clipping.
std::shared_ptr<clsBoundingBox> tile(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax)
{
    auto box = std::make_shared<clsBoundingBox>();
    box->setCornerPoints(xmin, ymin, xmax, ymax);
    return box;
}

struct Edges {
    int32_t xmin, ymin, xmax, ymax;
};

} // namespace

TEST(UpdateArea, TilesAreTheCallersBoxes)
{
    clsUpdateArea area;
    auto first = tile(0, 0, 9, 9);
    // The tile is kept by pointer, so getTile(1) returns this same object.
    EXPECT_TRUE(area.addTile(first));
    area.addTile(tile(5, 5, 6, 6));
    EXPECT_EQ(area.getNumberOfTiles(), 2);
    EXPECT_EQ(area.getTile(1), first);
    EXPECT_EQ(area.getTile(0), nullptr);
    EXPECT_EQ(area.getTile(3), nullptr);

    // The clip box 0,0,1000,1000 is x, y and size, covering 0..999. The tile 0..9 grows to -5..14
    // and is clipped to 0..14.
    area.clipArea(clsBoundingBox(0, 0, 1000, 1000), vlm::Zoom{});
    EXPECT_EQ(first->getXMax(), 14); // the caller's box itself grew

    EXPECT_FALSE(area.removeTile(3));
    EXPECT_TRUE(area.removeTile(1));
    EXPECT_EQ(area.getNumberOfTiles(), 1);
    EXPECT_EQ(area.getTile(1)->getXMin(), 0); // the former second tile, grown by 5 and clipped
}

TEST(UpdateArea, AssignCopiesEveryTile)
{
    clsUpdateArea source;
    auto shared = tile(1, 2, 3, 4);
    source.addTile(shared);
    source.addTile(tile(10, 10, 20, 20));
    clsUpdateArea copy;
    copy.addTile(tile(0, 0, 0, 0));
    // The copy drops its own tile and gets new boxes with equal values, so it is unaffected by
    // later changes to the source's tiles.
    copy.assignObject(&source);
    ASSERT_EQ(copy.getNumberOfTiles(), 2);
    EXPECT_NE(copy.getTile(1), shared);
    EXPECT_EQ(*copy.getTile(1), *shared);
    shared->setX(50);
    EXPECT_EQ(copy.getTile(1)->getX(), 1);
    copy.assignObject(nullptr);
    EXPECT_EQ(copy.getNumberOfTiles(), 0);
}

TEST(UpdateArea, ClipGrowsAndAlignsTiles)
{
    struct Case {
        const char *name;
        clsBoundingBox clip;
        int32_t method, ratio;
        Edges before, after;
    };
    // Reducing by 3 moves xmin and ymin down to a multiple of 3 and raises xmax and ymax so that
    // max + 1 is one. For example y 40..41 grows to 35..46 and ends at 33..47, since 48 is a
    // multiple of 3. Enlarging does no such alignment. With the clip 6..55 and ratio 4, the tile
    // grows to 15..35 and xmin goes to 12, a multiple counted from 0 rather than from the clip's
    // start. The clip's own far edge is aligned too: y 0..199 ends at 197.
    const Case cases[] = {
        {"one to one, at the origin", {0, 0, 1000, 1000}, 0, 1, {0, 0, 9, 9}, {0, 0, 14, 14}},
        {"one to one, inside", {0, 0, 1000, 1000}, 0, 1, {100, 100, 109, 109}, {95, 95, 114, 114}},
        {"one to one, at the far edge", {0, 0, 1000, 1000}, 0, 1, {990, 995, 999, 999}, {985, 990, 999, 999}},
        {"enlarging grows the same way", {0, 0, 1000, 1000}, 2, 3, {100, 100, 109, 109}, {95, 95, 114, 114}},
        {"reduce by 3", {0, 0, 300, 200}, 1, 3, {0, 0, 99, 99}, {0, 0, 104, 104}},
        {"reduce by 3, inside", {0, 0, 300, 200}, 1, 3, {50, 40, 60, 41}, {45, 33, 65, 47}},
        {"reduce by 3, clip aligned", {0, 0, 300, 200}, 1, 3, {0, 0, 400, 400}, {0, 0, 299, 197}},
        {"reduce by 4, clip not at 0", {6, 6, 50, 50}, 1, 4, {20, 20, 30, 30}, {12, 12, 35, 35}},
    };
    for (const Case &c : cases) {
        clsUpdateArea area;
        auto t = tile(c.before.xmin, c.before.ymin, c.before.xmax, c.before.ymax);
        area.addTile(t);
        const clsBoundingBox clip = c.clip;
        area.clipArea(clip, vlm::Zoom{ScaleMethod(c.method), c.ratio});
        EXPECT_EQ(t->getXMin(), c.after.xmin) << c.name;
        EXPECT_EQ(t->getYMin(), c.after.ymin) << c.name;
        EXPECT_EQ(t->getXMax(), c.after.xmax) << c.name;
        EXPECT_EQ(t->getYMax(), c.after.ymax) << c.name;
        // The clip box is taken by reference and not changed.
        EXPECT_EQ(clip, c.clip) << c.name; // the clip box itself is not changed
    }
}

TEST(UpdateArea, TileOutsideTheClipEndsEmpty)
{
    clsUpdateArea area;
    // The tile grows to 1995..2015, and clipping it at 999 leaves xmax below xmin, so it covers
    // nothing.
    auto outside = tile(2000, 10, 2010, 20);
    area.addTile(outside);
    area.clipArea(clsBoundingBox(0, 0, 1000, 1000), vlm::Zoom{});
    EXPECT_LE(outside->getWidth(), 0);
    EXPECT_FALSE(outside->isPointInsideBoundingBox(999, 15));
}

TEST(UpdateArea, ReducingByZeroFails)
{
    clsUpdateArea area;
    area.addTile(tile(0, 0, 9, 9));
    try {
        // The division by zero is raised as an error, not reported as a message.
        area.clipArea(clsBoundingBox(0, 0, 100, 100), vlm::Zoom{ScaleMethod::Reduce, 0});
        ADD_FAILURE() << "reducing by 0 must fail";
    } catch (const vlm::Error &e) {
        EXPECT_EQ(e.number(), vlm::ErrorNumber::DivisionByZero);
    }
}

TEST(ObjectCalculations, RotatePointRoundsHalfToEven)
{
    // acos(0) is a quarter turn in radians.
    const double quarter = std::acos(0.0);
    struct Case {
        double angle;
        float x, y;
        int32_t rx, ry;
    };
    // Rounding is half to even: 2.5 gives 2 and 3.5 gives 4. A quarter turn takes (x, y) to (-y,
    // x), so (10, 5) becomes (-5, 10). The tiny floating remainders of sine and cosine round away.
    const Case cases[] = {
        {0, 3, 4, 3, 4},
        {0, 2.5f, -2.5f, 2, -2},
        {0, 3.5f, 0.5f, 4, 0},
        {quarter, 1, 0, 0, 1},
        {quarter, 10, 5, -5, 10},
        {-quarter, 10, 5, 5, -10},
        {2 * quarter, 7, -3, -7, 3},
    };
    for (const Case &c : cases) {
        const auto [x, y] = modObjectCalculations::rotatePoint(c.angle, c.x, c.y);
        EXPECT_EQ(x, c.rx) << c.angle << " " << c.x << "," << c.y;
        EXPECT_EQ(y, c.ry) << c.angle << " " << c.x << "," << c.y;
    }
}

TEST(ObjectCalculations, RotatedExtents)
{
    struct Case {
        modObjectCalculations::Rect rect;
        int16_t angle;
        double width, height;
    };
    // Angles are in degrees. At 90, -90 and 180 the width and height swap or stay as at 0. Every
    // result is a whole number, and an empty rect still measures 2 each way.
    const Case cases[] = {
        {{0, 0, 100, 50}, 0, 102, 52},   {{0, 0, 100, 50}, 90, 52, 102},  {{0, 0, 100, 50}, -90, 52, 102},
        {{0, 0, 100, 50}, 180, 102, 52}, {{0, 0, 100, 50}, 45, 108, 108}, {{0, 0, 0, 0}, 30, 2, 2},
    };
    for (const Case &c : cases) {
        // True asks for the width and false for the height of the same rotated rect.
        EXPECT_EQ(modObjectCalculations::getRotatedExtent(c.rect, c.angle, true), c.width) << c.angle;
        EXPECT_EQ(modObjectCalculations::getRotatedExtent(c.rect, c.angle, false), c.height) << c.angle;
    }
}

/*
 * Checks the bounding box. Its corners are inclusive, so width is xmax - xmin + 1 and a box covers
 * its edge dots. The four-argument constructor takes x, y, width and height, while the corners
 * helper sets the edges directly. The tests cover intersection, union, integer scaling, alignment
 * offsets with half-to-even rounding, control points, screen mapping and segment tests. Overflow
 * in an offset is reported through messages() rather than thrown.
 */
#include "platform/error.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/selection/clsControlPoints.h"
#include "tests/support/scriptedmessages.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

using vlm::test::messages;

namespace {

// Inclusive corner coordinates, compared as a group so one assertion checks all four edges.
struct Edges {
    int32_t xmin, ymin, xmax, ymax;
};

Edges edgesOf(const clsBoundingBox &b)
{
    return {b.getXMin(), b.getYMin(), b.getXMax(), b.getYMax()};
}

// Defined locally for use inside EXPECT_TRUE. The box type's own equality is used elsewhere, with
// boxes built from x, y, width and height.
bool operator==(const Edges &a, const Edges &b)
{
    return a.xmin == b.xmin && a.ymin == b.ymin && a.xmax == b.xmax && a.ymax == b.ymax;
}

// Builds a box from inclusive corners, unlike the constructor, which takes a size.
clsBoundingBox corners(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax)
{
    clsBoundingBox b;
    b.setCornerPoints(xmin, ymin, xmax, ymax);
    return b;
}

} // namespace

TEST(BoundingBox, NewBoxIsOneDotAtTheOrigin)
{
    const clsBoundingBox box;
    // The default box has all four corners at 0, and because corners are inclusive its width and
    // height are 1, not 0.
    EXPECT_TRUE(edgesOf(box) == (Edges{0, 0, 0, 0}));
    EXPECT_EQ(box.getWidth(), 1);
    EXPECT_EQ(box.getHeight(), 1);
    // Walks the 3x3 square around the origin; only (0, 0) is inside.
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            EXPECT_EQ(box.isPointInsideBoundingBox(x, y), x == 0 && y == 0) << x << "," << y;
}

TEST(BoundingBox, CornerPointsAndEmptyBoxes)
{
    // xmax one less than xmin gives width 9 - 10 + 1 = 0, and such a box contains no dot, not even
    // its own corners.
    const clsBoundingBox empty = corners(10, 20, 9, 19);
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_EQ(empty.getHeight(), 0);
    EXPECT_FALSE(empty.isPointInsideBoundingBox(10, 20));
    EXPECT_FALSE(empty.isPointInsideBoundingBox(9, 19));

    // From -3 to 6 is 10 dots wide, and ymin equal to ymax gives height 1.
    const clsBoundingBox box = corners(-3, 4, 6, 4);
    EXPECT_EQ(box.getX(), -3);
    EXPECT_EQ(box.getWidth(), 10);
    EXPECT_EQ(box.getHeight(), 1);
    EXPECT_TRUE(box.isPointInsideBoundingBox(-3, 4));
    EXPECT_TRUE(box.isPointInsideBoundingBox(6, 4));
    EXPECT_FALSE(box.isPointInsideBoundingBox(7, 4));
    EXPECT_FALSE(box.isPointInsideBoundingBox(0, 5));
}

TEST(BoundingBox, Intersections)
{
    struct Case {
        clsBoundingBox a, b;
        bool meet;
    };
    // Boxes are given as x, y, width and height. {10, 0, 5, 5} starts just past the first box's
    // last column 9, so the boxes only touch and do not meet. {-5, -5, 5, 5} ends at -1.
    const Case cases[] = {
        {{0, 0, 10, 10}, {9, 9, 5, 5}, true},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, false},
        {{0, 0, 10, 10}, {0, 10, 5, 5}, false},
        {{0, 0, 10, 10}, {-4, -4, 5, 5}, true}, // shares only the dot (0, 0)
        {{0, 0, 10, 10}, {-5, -5, 5, 5}, false},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},   // inside
        {{0, 0, 10, 10}, {-5, 3, 30, 2}, true}, // crossing
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.a.intersectsWith(&c.b), c.meet) << c.b.getX() << "," << c.b.getY();
        // Swapping the operands must give the same answer.
        EXPECT_EQ(c.b.intersectsWith(&c.a), c.meet) << c.b.getX() << "," << c.b.getY();
    }
    EXPECT_FALSE(clsBoundingBox().intersectsWith(nullptr));
}

TEST(BoundingBox, Union)
{
    clsBoundingBox box(0, 0, 10, 10);
    // A null box leaves the union unchanged.
    box.unionWith(nullptr);
    EXPECT_EQ(box, clsBoundingBox(0, 0, 10, 10));
    const clsBoundingBox other(20, -5, 5, 5);
    box.unionWith(&other);
    // The other box covers x 20..24 and y -5..-1, so the union stretches to 24 and -5 while
    // keeping ymax 9 from the first box.
    EXPECT_TRUE(edgesOf(box) == (Edges{0, -5, 24, 9}));
    const clsBoundingBox inside(2, 2, 1, 1);
    box.unionWith(&inside);
    EXPECT_TRUE(edgesOf(box) == (Edges{0, -5, 24, 9}));
}

TEST(BoundingBox, Scaling)
{
    struct Case {
        clsBoundingBox box;
        int32_t method, ratio;
        clsBoundingBox scaled;
    };
    // Method 1 divides and method 2 multiplies x, y, width and height separately, with C++ integer
    // division truncating toward zero: -5/3 = -1 and 2/4 = 0. Methods 0 and 5 leave the box as it
    // is, and a negative enlarging ratio flips every sign.
    const Case cases[] = {
        {{-5, 7, 10, 10}, 1, 3, {-1, 2, 3, 3}}, {{1, 2, 3, 4}, 2, 3, {3, 6, 9, 12}},
        {{1, 2, 3, 4}, 0, 7, {1, 2, 3, 4}},     {{1, 2, 3, 4}, 5, 7, {1, 2, 3, 4}},
        {{-7, -8, 2, 1}, 1, 4, {-1, -2, 0, 0}}, {{-7, 8, 2, 1}, 2, -2, {14, -16, -4, -2}},
    };
    for (const Case &c : cases) {
        clsBoundingBox box = c.box;
        box.scaleBox(vlm::Zoom{ScaleMethod(c.method), c.ratio});
        EXPECT_EQ(box, c.scaled) << c.method << " by " << c.ratio;
    }
    clsBoundingBox box(1, 2, 3, 4);
    try {
        // Dividing by zero is raised as an error instead of producing a value.
        box.scaleBox(vlm::Zoom{ScaleMethod::Reduce, 0});
        ADD_FAILURE() << "reducing by 0 must fail";
    } catch (const vlm::Error &e) {
        EXPECT_EQ(e.number(), vlm::ErrorNumber::DivisionByZero);
    }
    // Multiplying by zero is allowed and collapses every field to 0.
    box.scaleBox(vlm::Zoom{ScaleMethod::Enlarge, 0});
    EXPECT_EQ(box, clsBoundingBox(0, 0, 0, 0));
}

TEST(BoundingBox, AlignmentOffsets)
{
    struct Case {
        Edges self, target;
        int32_t alignment, offset;
    };
    // The offset is the box's edge minus the target's edge. Alignment 1 compares xmin, 3 compares
    // xmax and 2 compares the midpoints; 0 and 4 give 0. In the first five cases the midpoint
    // difference ends in .5 and rounds to the even neighbour, for example 7 - 4.5 = 2.5 gives 2.
    const Case cases[] = {
        {{0, 0, 9, 9}, {0, 0, 10, 10}, 2, 0},  // -0.5 to even
        {{0, 0, 9, 9}, {0, 0, 12, 12}, 2, -2}, // -1.5
        {{0, 0, 10, 10}, {0, 0, 9, 9}, 2, 0},  // +0.5
        {{0, 0, 12, 12}, {0, 0, 9, 9}, 2, 2},  // +1.5
        {{0, 0, 14, 14}, {0, 0, 9, 9}, 2, 2},  // +2.5
        {{100, 50, 200, 80}, {300, 10, 350, 20}, 1, -200},
        {{100, 50, 200, 80}, {300, 10, 350, 20}, 3, -150},
        {{100, 50, 200, 80}, {300, 10, 350, 20}, 2, -175},
        {{100, 50, 200, 80}, {300, 10, 350, 20}, 0, 0},
        {{100, 50, 200, 80}, {300, 10, 350, 20}, 4, 0},
    };
    for (const Case &c : cases) {
        const clsBoundingBox self = corners(c.self.xmin, c.self.ymin, c.self.xmax, c.self.ymax);
        const clsBoundingBox target = corners(c.target.xmin, c.target.ymin, c.target.xmax, c.target.ymax);
        EXPECT_EQ(self.getHorizontalOffset(target, c.alignment), c.offset) << c.alignment;
        // The same boxes turned on their side give the same vertical offsets.
        const clsBoundingBox selfT = corners(c.self.ymin, c.self.xmin, c.self.ymax, c.self.xmax);
        const clsBoundingBox targetT = corners(c.target.ymin, c.target.xmin, c.target.ymax, c.target.xmax);
        EXPECT_EQ(selfT.getVerticalOffset(targetT, c.alignment), c.offset) << c.alignment;
    }
    // None of the offsets above reported an error.
    EXPECT_TRUE(messages().shown().empty());
}

TEST(BoundingBox, AlignmentOffsetBeyond32BitsIsReported)
{
    // The two boxes lie about 2 * big apart, which does not fit in 32 bits.
    const int32_t big = std::numeric_limits<int32_t>::max() - 10;
    const clsBoundingBox far(big, big, 1, 1);
    const clsBoundingBox near(-big, -big, 1, 1);
    // On overflow the method returns 0 and shows a message instead of throwing.
    EXPECT_EQ(far.getHorizontalOffset(near, 1), 0);
    EXPECT_EQ(far.getVerticalOffset(near, 3), 0);
    // There is one message per call, in call order, each naming the method and the error number.
    ASSERT_EQ(messages().shown().size(), 2u);
    EXPECT_TRUE(messages().shown()[0].text.startsWith("Error in : getHorizontalOffset\r\nNumber : 6"));
    EXPECT_TRUE(messages().shown()[1].text.startsWith("Error in : getVerticalOffset\r\nNumber : 6"));
}

TEST(BoundingBox, ControlPointsRunClockwiseFromTopLeft)
{
    // x 10 and width 5 end at column 14; y 20 and height 3 end at row 22. The four points are
    // numbered from 1.
    const auto points = clsBoundingBox(10, 20, 5, 3).getControlPoints();
    ASSERT_EQ(points.getNumberOfPoints(), 4);
    const clsPoint expected[] = {{10, 20}, {14, 20}, {14, 22}, {10, 22}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(*points.getPoint(i + 1), expected[i]) << i + 1;
}

TEST(BoundingBox, AssignCopies)
{
    const clsBoundingBox source(1, 2, 3, 4);
    clsBoundingBox copy;
    // The copy holds its own values, so changing it afterwards does not reach the source.
    copy.assignObject(source);
    EXPECT_EQ(copy, source);
    copy.setX(9);
    EXPECT_EQ(source.getX(), 1);
}

TEST(BoundingBox, ScreenAbsoluteBoxKeepsTheSize)
{
    QWidget window;
    window.setGeometry(100, 50, 300, 200);
    QWidget canvas(&window);
    canvas.setGeometry(7, 9, 100, 100);
    window.show();
    const clsBoundingBox box(3, 4, 20, 30);
    // The screen position adds the window origin, the canvas offset and the box position: 100 + 7
    // + 3 = 110 and 50 + 9 + 4 = 63. The size stays 20 by 30, and the source box is left
    // unchanged.
    const clsBoundingBox screen = box.getScreenAbsoluteBox(&canvas);
    EXPECT_EQ(screen, clsBoundingBox(110, 63, 20, 30));
    EXPECT_EQ(box, clsBoundingBox(3, 4, 20, 30));
    try {
        // A null widget is raised as an error.
        box.getScreenAbsoluteBox(nullptr);
        ADD_FAILURE() << "a missing window must fail";
    } catch (const vlm::Error &e) {
        EXPECT_EQ(e.number(), vlm::ErrorNumber::ObjectNotSet);
    }
}

TEST(BoundingBox, SegmentsInsideTheBox)
{
    clsBoundingBox box;
    box.setBounds(10, 10, 11, 11); // dots 10 to 20 either way
    struct Case {
        int x1, y1, x2, y2;
        bool inside;
    };
    // Touching a single edge dot counts as inside. A segment ending at column 9 stays just outside
    // the box that starts at column 10.
    const Case cases[] = {
        {12, 12, 18, 18, true}, // wholly inside
        {0, 15, 30, 15, true},  // crosses from side to side
        {0, 0, 10, 10, true},   // touches a corner dot
        {0, 0, 9, 30, false},   // passes left of the box
        {21, 0, 40, 40, false}, // beyond the right edge
        {0, 30, 30, 25, false}, // below the box
    };
    for (const Case &c : cases)
        EXPECT_EQ(box.isLineInsideBoundingBox(c.x1, c.y1, c.x2, c.y2), c.inside)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

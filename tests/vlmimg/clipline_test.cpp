// The segment clip.

#include "vlmimg/vlmimg.h"

#include <gtest/gtest.h>

namespace {

// Bounds passed in the order `vlmClipLine` takes them; these cases treat max as inclusive, so a
// point at (10, 10) is inside `Square`.
struct Rect {
    int xMin, yMin, xMax, yMax;
};
struct Seg {
    int x1, y1, x2, y2;
};

constexpr Rect Square = {0, 0, 10, 10};

} // namespace

TEST(ClipLine, ClipsToTheRectangleWithItsEdges)
{
    // `result` is the expected return: 0 when the clipped segment is written, -1 when both ends
    // lie beyond the same edge, and -7 for the case named for where it crosses y = 0.
    struct Case {
        const char *what;
        Rect rect;
        Seg in;
        int32_t result;
        Seg out;
    };
    // Ends that lie outside are moved along the line with integer truncation. For example, in
    // "left edge" the slope is 5/10, so at x = 0 y becomes 2 + 4 * 0.5 = 4. In "truncated" y
    // becomes 10/3 = 3.33, which gives 3.
    const Case cases[] = {
        {"horizontal through", Square, {-5, 5, 15, 5}, 0, {0, 5, 10, 5}},
        {"horizontal reversed: left end first", Square, {15, 5, -5, 5}, 0, {0, 5, 10, 5}},
        {"vertical: upper end first", Square, {5, 15, 5, -5}, 0, {5, 0, 5, 10}},
        {"vertical from inside", Square, {5, 5, 5, 20}, 0, {5, 5, 5, 10}},
        {"both beyond the right edge", Square, {15, 15, 20, 5}, -1, {0, 0, 0, 0}},
        {"both above", Square, {-3, -1, 20, -7}, -1, {0, 0, 0, 0}},
        {"diagonal corner to corner", Square, {-5, -5, 15, 15}, 0, {0, 0, 10, 10}},
        {"crosses y = 0 at x = 14.5", Square, {9, -5, 20, 5}, -7, {0, 0, 0, 0}},
        {"a point on the corner", Square, {10, 10, 10, 10}, 0, {10, 10, 10, 10}},
        {"inside: unchanged", Square, {1, 2, 8, 9}, 0, {1, 2, 8, 9}},
        {"left edge", Square, {-4, 2, 6, 7}, 0, {0, 4, 6, 7}},
        {"truncated: 3.33 gives 3", Square, {-1, 0, 2, 10}, 0, {0, 3, 2, 10}},
        {"truncated toward zero: -2.33 gives -2", {-10, -10, 10, 10}, {-20, 0, 10, -7}, 0, {-10, -2, 10, -7}},
        {"beyond a corner, the horizontal edge holds", Square, {-2, -4, 6, 12}, 0, {0, 0, 5, 10}},
        {"beyond a corner, the vertical edge holds", Square, {-4, -1, 6, 4}, 0, {0, 1, 6, 4}},
        // The second end is computed from the first end as given (from the
        // clipped first end, (0, 0), it would be 7.5 and give 7).
        {"second end from the given first end", Square, {-1, 0, 11, 9}, 0, {0, 0, 10, 8}},
    };
    for (const Case &c : cases) {
        // The outputs start at 99, so a case expecting 0 proves the function wrote zeros on
        // rejection and did not leave the outputs alone.
        int32_t x1 = 99, y1 = 99, x2 = 99, y2 = 99;
        EXPECT_EQ(vlmClipLine(c.rect.xMin, c.rect.yMin, c.rect.xMax, c.rect.yMax, c.in.x1, c.in.y1, c.in.x2,
                              c.in.y2, &x1, &y1, &x2, &y2),
                  c.result)
            << c.what;
        EXPECT_EQ(x1, c.out.x1) << c.what;
        EXPECT_EQ(y1, c.out.y1) << c.what;
        EXPECT_EQ(x2, c.out.x2) << c.what;
        EXPECT_EQ(y2, c.out.y2) << c.what;
    }
}

TEST(ClipLine, EmptyRectangleOrMissingOutputWritesNothing)
{
    struct Case {
        const char *what;
        Rect rect;
        bool nullOutput;
    };
    const Case cases[] = {
        {"xMin above xMax", {5, 0, 4, 10}, false},
        {"yMin above yMax", {0, 5, 10, 4}, false},
        {"null output", Square, true},
    };
    for (const Case &c : cases) {
        // The outputs start at 7 and must stay 7, so these inputs are rejected with -4 before any
        // output is written, even for the three outputs that are non-null.
        int32_t x1 = 7, y1 = 7, x2 = 7, y2 = 7;
        EXPECT_EQ(vlmClipLine(c.rect.xMin, c.rect.yMin, c.rect.xMax, c.rect.yMax, 1, 1, 2, 2, &x1, &y1, &x2,
                              c.nullOutput ? nullptr : &y2),
                  -4)
            << c.what;
        EXPECT_EQ(x1, 7) << c.what;
        EXPECT_EQ(y1, 7) << c.what;
        EXPECT_EQ(x2, 7) << c.what;
        EXPECT_EQ(y2, 7) << c.what;
    }
}

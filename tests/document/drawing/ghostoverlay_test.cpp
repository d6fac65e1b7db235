/*
 * Checks GhostOverlay, which keeps a list of outlines in which drawing an outline that is already
 * present takes it out instead of adding it, so drawing a ghost twice restores the view. The tests
 * compare that list with outlines built by the local helper. They toggle thousands of random
 * outlines against a plain vector kept by find-and-erase. They also check that drawBoxGhost and
 * drawLineGhost move a box's edges or a line's ends by the given offsets before applying the zoom,
 * so that a second identical call removes the ghost again.
 */
#include "document/geometry/clsBoundingBox.h"
#include "document/drawing/ghostoverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using vlm::GhostOverlay;

namespace {

// Builds the expected outline from two points, the corners of a box or the ends of a line, in the
// order given; the order counts, since a line with its ends swapped is a different outline.
GhostOverlay::Outline outline(GhostOverlay::Shape shape, int a, int b, int c, int d)
{
    return {shape, QPolygon({QPoint(a, b), QPoint(c, d)})};
}

} // namespace

TEST(GhostOverlay, DrawingTwiceRestores)
{
    GhostOverlay overlay;
    overlay.drawRectangle(1, 2, 3, 4);
    overlay.drawEllipse(1, 2, 3, 4);
    overlay.drawLine(0, 0, 9, 9);
    overlay.drawPolygon(QPolygon({QPoint(0, 0), QPoint(5, 0), QPoint(0, 5)}));
    ASSERT_EQ(overlay.outlines().size(), 4u);
    EXPECT_EQ(overlay.outlines()[0], outline(GhostOverlay::Shape::Rectangle, 1, 2, 3, 4));
    EXPECT_EQ(overlay.outlines()[1], outline(GhostOverlay::Shape::Ellipse, 1, 2, 3, 4));

    // Drawing the same rectangle again removes it and keeps the rest in order, so the ellipse
    // moves to the front.
    overlay.drawRectangle(1, 2, 3, 4);
    ASSERT_EQ(overlay.outlines().size(), 3u);
    EXPECT_EQ(overlay.outlines()[0].shape, GhostOverlay::Shape::Ellipse);
    overlay.drawLine(0, 0, 9, 9);
    overlay.drawLine(9, 9, 0, 0); // another line: its ends in the other order
    overlay.drawPolygon(QPolygon({QPoint(0, 0), QPoint(5, 0), QPoint(0, 5)}));
    overlay.drawEllipse(1, 2, 3, 4);
    // Every shape drawn twice has cancelled out, so only the reversed line, which matches nothing,
    // is left.
    ASSERT_EQ(overlay.outlines().size(), 1u);
    EXPECT_EQ(overlay.outlines()[0], outline(GhostOverlay::Shape::Line, 9, 9, 0, 0));
    overlay.clear();
    EXPECT_TRUE(overlay.isEmpty());
}

// Many outlines toggled in a random order, read now and then: the overlay
// keeps the same outlines in the same order as a list that looks each one
// up from the start, whether removals were packed while toggling or at the
// read.
TEST(GhostOverlay, ManyTogglesKeepTheOrderOfAdding)
{
    // The seed is fixed, so a step number reported by a failing assertion repeats on each run;
    // corners 0..40 with a fixed second point give 41 x 41 = 1681 outlines per shape, so 5000
    // steps bring many repeats and removals.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> corner(0, 40);
    std::vector<GhostOverlay::Outline> expected;
    GhostOverlay overlay;
    for (int step = 1; step <= 5000; ++step) {
        // Every third step draws an ellipse, so equal points with different shapes must stay
        // separate outlines.
        const auto shape = step % 3 == 0 ? GhostOverlay::Shape::Ellipse : GhostOverlay::Shape::Rectangle;
        const GhostOverlay::Outline drawn = outline(shape, corner(random), corner(random), 3, 4);
        overlay.toggle(drawn);
        const auto found = std::find(expected.begin(), expected.end(), drawn);
        if (found != expected.end())
            expected.erase(found);
        else
            expected.push_back(drawn);
        ASSERT_EQ(overlay.isEmpty(), expected.empty()) << step;
        // The full list is read only five times in the run, at steps 997, 1994, 2991, 3988 and
        // 4985, so removals pile up between reads.
        if (step % 997 == 0) {
            ASSERT_EQ(overlay.outlines(), expected) << step;
        }
    }
    EXPECT_EQ(overlay.outlines(), expected);
    // Every one removed, then the first again: it is the only one.
    const GhostOverlay::Outline first = expected.front();
    // Toggling each shown outline once must empty the overlay; toggling first afterwards checks
    // that no removed entry lingers and comes back with it.
    for (const GhostOverlay::Outline &shown : std::vector(expected))
        overlay.toggle(shown);
    EXPECT_TRUE(overlay.isEmpty());
    overlay.toggle(first);
    EXPECT_EQ(overlay.outlines(), std::vector{first});
}

TEST(GhostOverlay, BoxGhostsMoveEdgesThenZoom)
{
    struct Case {
        GhostOverlay::Shape shape;
        int32_t method, ratio;
        int left, top, right, bottom;
    };
    // Offsets 1, 2, 3, 4 move left, top, right and bottom. Method 0 with ratio 1 leaves them as
    // they are, method 2 multiplies by the ratio and method 1 divides by it: width 32 / 3 gives
    // 10, so right is 3 + 10 - 1 = 12.
    const Case cases[] = {
        // Box x 10..39, y 20..59; edges moved to 11..42, 22..63.
        {GhostOverlay::Shape::Rectangle, 0, 1, 11, 22, 42, 63},
        {GhostOverlay::Shape::Rectangle, 2, 2, 22, 44, 85, 127}, // x, y, width, height doubled
        {GhostOverlay::Shape::Ellipse, 1, 3, 3, 7, 12, 20},      // each divided by 3
    };
    for (const Case &c : cases) {
        GhostOverlay overlay;
        vlm::drawBoxGhost(overlay, c.shape, clsBoundingBox(10, 20, 30, 40), 1, 2, 3, 4,
                          vlm::Zoom{ScaleMethod(c.method), c.ratio});
        ASSERT_EQ(overlay.outlines().size(), 1u);
        EXPECT_EQ(overlay.outlines()[0], outline(c.shape, c.left, c.top, c.right, c.bottom)) << c.method;
        // The very same call again must cancel the ghost.
        vlm::drawBoxGhost(overlay, c.shape, clsBoundingBox(10, 20, 30, 40), 1, 2, 3, 4,
                          vlm::Zoom{ScaleMethod(c.method), c.ratio});
        EXPECT_TRUE(overlay.isEmpty());
    }
    // Edges dragged past each other are not flipped.
    GhostOverlay overlay;
    // Left moved by 15 lands past the right edge at 9, and the outline keeps left 15 and right 9
    // as they are; a default Zoom leaves the numbers unscaled.
    vlm::drawBoxGhost(overlay, GhostOverlay::Shape::Rectangle, clsBoundingBox(0, 0, 10, 10), 15, 0, 0, 0,
                      vlm::Zoom{});
    EXPECT_EQ(overlay.outlines()[0], outline(GhostOverlay::Shape::Rectangle, 15, 0, 9, 9));
}

TEST(GhostOverlay, LineGhostsMoveEachEnd)
{
    struct Case {
        int32_t method, ratio;
        int x1, y1, x2, y2;
    };
    // Each end moved by (1, 2) and (3, 4) gives 11, 22, 33, 44. Method 2 with ratio 3 gives 33,
    // 66, 99, 132. Method 1 with ratio 2 drops the halves, so 11 / 2 gives 5 and 33 / 2 gives 16.
    const Case cases[] = {{0, 1, 11, 22, 33, 44}, {2, 3, 33, 66, 99, 132}, {1, 2, 5, 11, 16, 22}};
    for (const Case &c : cases) {
        GhostOverlay overlay;
        vlm::drawLineGhost(overlay, 10, 20, 30, 40, 1, 2, 3, 4, vlm::Zoom{ScaleMethod(c.method), c.ratio});
        ASSERT_EQ(overlay.outlines().size(), 1u);
        EXPECT_EQ(overlay.outlines()[0], outline(GhostOverlay::Shape::Line, c.x1, c.y1, c.x2, c.y2))
            << c.method;
    }
}

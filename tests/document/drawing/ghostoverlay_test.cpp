#include "document/geometry/clsBoundingBox.h"
#include "document/drawing/ghostoverlay.h"

#include <gtest/gtest.h>

using vlm::GhostOverlay;

namespace {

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

    overlay.drawRectangle(1, 2, 3, 4);
    ASSERT_EQ(overlay.outlines().size(), 3u);
    EXPECT_EQ(overlay.outlines()[0].shape, GhostOverlay::Shape::Ellipse);
    overlay.drawLine(0, 0, 9, 9);
    overlay.drawLine(9, 9, 0, 0); // another line: its ends in the other order
    overlay.drawPolygon(QPolygon({QPoint(0, 0), QPoint(5, 0), QPoint(0, 5)}));
    overlay.drawEllipse(1, 2, 3, 4);
    ASSERT_EQ(overlay.outlines().size(), 1u);
    EXPECT_EQ(overlay.outlines()[0], outline(GhostOverlay::Shape::Line, 9, 9, 0, 0));
    overlay.clear();
    EXPECT_TRUE(overlay.isEmpty());
}

TEST(GhostOverlay, BoxGhostsMoveEdgesThenZoom)
{
    struct Case {
        GhostOverlay::Shape shape;
        int32_t method, ratio;
        int left, top, right, bottom;
    };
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
        vlm::drawBoxGhost(overlay, c.shape, clsBoundingBox(10, 20, 30, 40), 1, 2, 3, 4,
                          vlm::Zoom{ScaleMethod(c.method), c.ratio});
        EXPECT_TRUE(overlay.isEmpty());
    }
    // Edges dragged past each other are not flipped.
    GhostOverlay overlay;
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
    const Case cases[] = {{0, 1, 11, 22, 33, 44}, {2, 3, 33, 66, 99, 132}, {1, 2, 5, 11, 16, 22}};
    for (const Case &c : cases) {
        GhostOverlay overlay;
        vlm::drawLineGhost(overlay, 10, 20, 30, 40, 1, 2, 3, 4, vlm::Zoom{ScaleMethod(c.method), c.ratio});
        ASSERT_EQ(overlay.outlines().size(), 1u);
        EXPECT_EQ(overlay.outlines()[0], outline(GhostOverlay::Shape::Line, c.x1, c.y1, c.x2, c.y2))
            << c.method;
    }
}

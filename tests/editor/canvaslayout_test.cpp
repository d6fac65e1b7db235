// The canvas layout worked out from sizes: centring, the scroll bars that
// appear and their ranges, the scroll values, the ruler pieces.

#include "editor/canvaslayout.h"
#include "tests/support/testname.h"

#include <gtest/gtest.h>

namespace {

using vlm::CanvasLayoutInput;
using vlm::layoutCanvas;

// A client of 1000 x 700 with rulers 30 wide (vertical) and 25 high
// (horizontal) and bars 17 pixels thick.
CanvasLayoutInput client(int canvasWidth, int canvasHeight, bool rulers = true)
{
    CanvasLayoutInput in;
    in.client = QSize(1000, 700);
    in.canvas = QSize(canvasWidth, canvasHeight);
    in.showRulers = rulers;
    in.rulerHeight = 25;
    in.rulerVWidth = 30;
    in.hBarHeight = 17;
    in.vBarWidth = 17;
    return in;
}

struct BarCase {
    const char *name;
    int canvasWidth, canvasHeight;
    bool hVisible, vVisible;
    int hMax, vMax; // ranges of the visible bars
    QPoint canvasPos;
};

class ScrollBars : public ::testing::TestWithParam<BarCase> {};

// The area is (30, 25) 971 x 676: its right edge is column 1000, its bottom
// row 700. The visible part of a canvas is 970 x 675 without bars.
TEST_P(ScrollBars, ShowWhereTheCanvasDoesNotFitAndReachItsFarEdge)
{
    const BarCase c = GetParam();
    const vlm::CanvasLayout out = layoutCanvas(client(c.canvasWidth, c.canvasHeight));
    EXPECT_EQ(out.area, QRect(30, 25, 971, 676));
    EXPECT_EQ(out.hBar.visible, c.hVisible);
    EXPECT_EQ(out.vBar.visible, c.vVisible);
    if (c.hVisible) {
        EXPECT_EQ(out.hBar.maximum, c.hMax);
        EXPECT_EQ(out.hBar.smallChange, c.hMax / 16 + 1);
        EXPECT_EQ(out.hBar.largeChange, c.hMax / 4 + 1);
        EXPECT_EQ(out.hBar.geometry, QRect(0, 683, 1000, 17));
    }
    if (c.vVisible) {
        EXPECT_EQ(out.vBar.maximum, c.vMax);
        EXPECT_EQ(out.vBar.geometry.left(), 983);
        EXPECT_EQ(out.vBar.geometry.height(), c.hVisible ? 683 : 700);
    }
    EXPECT_EQ(out.canvasPos, c.canvasPos);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, ScrollBars,
    ::testing::Values(
        // Centred: left 30 + (971 - 400) / 2 = 285.5 -> 286 (halves to even), top 25 + 376 / 2.
        BarCase{"fits", 400, 300, false, false, 0, 0, QPoint(316, 213)},
        // Wider only: centred in the height left above the bar, 25 + 59 / 2.
        BarCase{"wider", 2100, 600, true, false, 2100 - 970, 0, QPoint(30, 55)},
        // Taller only: centred in the width left of the bar, 30 + 454 / 2.
        BarCase{"taller", 500, 2000, false, true, 0, 2000 - 675, QPoint(257, 25)},
        BarCase{"both", 2100, 2000, true, true, 2100 - 953, 2000 - 658, QPoint(30, 25)},
        // Fits in height only without the horizontal bar: the bar pushes
        // the canvas under itself, so the vertical bar shows too.
        BarCase{"cascade", 2100, 670, true, true, 2100 - 953, 670 - 658, QPoint(30, 25)},
        // Taller, and too wide beside the vertical bar: both bars.
        BarCase{"cascade across", 960, 2000, true, true, 960 - 953, 2000 - 658, QPoint(30, 25)},
        // Far beyond 16-bit scroll ranges: the range still reaches the edge.
        BarCase{"huge", 40000, 300, true, false, 40000 - 970, 0, QPoint(30, 205)}),
    [](const auto &info) { return vlm::test::testNameOf(info.param.name); });

TEST(CanvasLayout, WithoutRulersTheWholeClientIsTheAreaAndTheRulerPiecesHide)
{
    const vlm::CanvasLayout out = layoutCanvas(client(400, 300, false));
    EXPECT_EQ(out.area, QRect(0, 0, 1000, 700));
    EXPECT_EQ(out.canvasPos, QPoint(300, 200));
    EXPECT_FALSE(out.rulersVisible);
    EXPECT_FALSE(out.hBar.visible);
    EXPECT_FALSE(out.vBar.visible);

    // A wide canvas starts at the client's left edge.
    const vlm::CanvasLayout wide = layoutCanvas(client(2100, 300, false));
    EXPECT_EQ(wide.canvasPos.x(), 0);
    EXPECT_TRUE(wide.hBar.visible);
}

TEST(CanvasLayout, RulerPiecesFollowTheCanvasAndCornersCoverTheStripsBeforeIt)
{
    const vlm::CanvasLayout out = layoutCanvas(client(400, 300));
    EXPECT_TRUE(out.rulersVisible);
    EXPECT_EQ(out.rulerPos, QPoint(316, 0));
    EXPECT_EQ(out.rulerVPos, QPoint(0, 213));
    EXPECT_EQ(out.cornerH, QRect(0, 0, 316, 25));
    EXPECT_EQ(out.cornerV, QRect(0, 0, 30, 213));
}

TEST(CanvasLayout, ScrollValuesMoveTheCanvasAndItsRulers)
{
    struct Case {
        bool rulers;
        int hValue, vValue;
        QPoint canvasPos;
    };
    for (const Case c : {Case{true, 100, 40, QPoint(-70, -15)}, Case{false, 100, 40, QPoint(-100, -40)},
                         Case{true, 0, 0, QPoint(30, 25)}}) {
        CanvasLayoutInput in = client(2100, 2000, c.rulers);
        in.hValue = c.hValue;
        in.vValue = c.vValue;
        const vlm::CanvasLayout out = layoutCanvas(in);
        EXPECT_EQ(out.canvasPos, c.canvasPos) << c.rulers << " " << c.hValue;
        if (c.rulers) {
            EXPECT_EQ(out.rulerPos.x(), c.canvasPos.x());
            EXPECT_EQ(out.rulerVPos.y(), c.canvasPos.y());
            // The corner pieces never get narrower than the ruler strips.
            EXPECT_EQ(out.cornerH.width(), std::max(c.canvasPos.x(), 30));
            EXPECT_EQ(out.cornerV.height(), std::max(c.canvasPos.y(), 25));
        }
        EXPECT_EQ(vlm::scrolledCanvasEdge(c.hValue, c.rulers, 30), c.canvasPos.x());
    }
}

} // namespace

/*
 * Works out a document window's layout from sizes and scroll values alone, keeping no state
 * between calls. layoutCanvas takes the area from canvasArea and centres the canvas in it. It then
 * decides the bars in two passes, because one bar's strip can leave the canvas too big in the
 * other direction. Finally it sizes the bars, sets each visible bar's range and steps, and moves
 * the canvas to the bars' values; the ruler pieces follow the canvas's final position.
 */
#include "editor/canvaslayout.h"

#include "platform/rounding.h"

#include <algorithm>

namespace vlm {
namespace {

// Half a length in whole pixels, halves to even.
int half(int length)
{
    // A canvas larger than its area gives a negative length and so a negative offset: half(-3) is
    // -1.5, rounded to -2. Positive halves also go to the even neighbour: half(5) is 2 and half(7)
    // is 4.
    return int(roundHalfEven(length / 2.0));
}

void setChanges(ScrollBarLayout &bar, int maximum)
{
    bar.maximum = std::max(0, maximum);
    // A range below 0 is clamped to 0, and both steps are at least 1. For a range of 300 the small
    // step is 19 and the large step is 76.
    bar.smallChange = bar.maximum / 16 + 1;
    bar.largeChange = bar.maximum / 4 + 1;
}

} // namespace

QRect canvasArea(const CanvasLayoutInput &in)
{
    if (!in.showRulers)
        return QRect(0, 0, in.client.width(), in.client.height());
    return QRect(in.rulerVWidth, in.rulerHeight, in.client.width() - in.rulerVWidth + 1,
                 in.client.height() - in.rulerHeight + 1);
}

int scrolledCanvasEdge(int value, bool showRulers, int rulerStrip)
{
    return showRulers ? -value + rulerStrip : -value;
}

CanvasLayout layoutCanvas(const CanvasLayoutInput &in)
{
    CanvasLayout out;
    const QRect area = canvasArea(in);
    out.area = area;
    const int areaRight = area.left() + area.width() - 1;
    const int areaBottom = area.top() + area.height() - 1;
    const int cw = in.canvas.width();
    const int ch = in.canvas.height();
    auto scrolledLeft = [&] { return scrolledCanvasEdge(in.hValue, in.showRulers, in.rulerVWidth); };
    auto scrolledTop = [&] { return scrolledCanvasEdge(in.vValue, in.showRulers, in.rulerHeight); };

    int left = area.left() + half(area.width() - cw);
    int top = area.top() + half(area.height() - ch);

    int hBarTop = areaBottom;
    if (cw > area.width()) {
        out.hBar.visible = true;
        top = area.top() + half(area.height() - in.hBarHeight - ch);
        left = scrolledLeft();
        hBarTop = areaBottom - in.hBarHeight;
    }

    int vBarLeft = areaRight;
    if (ch > area.height()) {
        out.vBar.visible = true;
        left = area.left() + half(area.width() - in.vBarWidth - cw);
        top = scrolledTop();
        vBarLeft = areaRight - in.vBarWidth;
        // The vertical bar's strip can cover the right edge of the re-centred canvas, so the
        // horizontal bar is needed as well; left is taken from hValue again further down.
        if (left + cw > vBarLeft) {
            out.hBar.visible = true;
            hBarTop = areaBottom - in.hBarHeight;
        }
    } else if (out.hBar.visible && top + ch > hBarTop) {
        out.vBar.visible = true;
        vBarLeft = areaRight - in.vBarWidth;
        left = area.left() + half(area.width() - in.vBarWidth - cw);
    }

    out.hBar.geometry = QRect(0, hBarTop, in.client.width(), in.hBarHeight);
    // With no horizontal bar, the vertical bar runs the full client height.
    const int vBarHeight = out.hBar.visible && hBarTop > 0 ? hBarTop : in.client.height();
    out.vBar.geometry = QRect(vBarLeft, 0, in.vBarWidth, vBarHeight);

    // The range reaches the canvas's far edge however large it is.
    if (out.hBar.visible) {
        setChanges(out.hBar, cw - (vBarLeft - area.left()));
        left = scrolledLeft();
    }
    if (out.vBar.visible) {
        setChanges(out.vBar, ch - (hBarTop - area.top()));
        top = scrolledTop();
    }
    out.canvasPos = QPoint(left, top);

    out.rulersVisible = in.showRulers;
    if (in.showRulers) {
        out.rulerPos = QPoint(left, 0);
        out.rulerVPos = QPoint(0, top);
        out.cornerH = QRect(0, 0, std::max(left, in.rulerVWidth), in.rulerHeight);
        out.cornerV = QRect(0, 0, in.rulerVWidth, std::max(top, in.rulerHeight));
    }
    return out;
}

} // namespace vlm

#pragma once
// Where a document window puts its canvas, its two scroll bars and its
// ruler pieces in the client area, worked out from sizes alone.
//
// The canvas area is the client area less the ruler strips when the rulers
// show (left edge at the vertical ruler's width, top edge at the horizontal
// ruler's height, one pixel wider and higher than what is left), else the
// whole client area. A canvas that fits is centred in it; one that does not
// gets a scroll bar, and the canvas then sits where the bar's value puts it.
// A bar's range is the part of the canvas that cannot be seen at once.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vlm {

struct CanvasLayoutInput {
    QSize client; // the window's client area
    QSize canvas; // the canvas picture at the zoom
    bool showRulers = true;
    int rulerHeight = 0; // picRuler's height
    int rulerVWidth = 0; // picRulerV's width
    int hBarHeight = 0;  // hsbVLDoc's height
    int vBarWidth = 0;   // vsbVLDoc's width
    int hValue = 0;      // the scroll bars' values
    int vValue = 0;
};

struct ScrollBarLayout {
    bool visible = false;
    QRect geometry;
    int maximum = 0;
    int smallChange = 1;
    int largeChange = 1;
};

struct CanvasLayout {
    QRect area;       // the canvas area
    QPoint canvasPos; // picDoc's top-left corner
    ScrollBarLayout hBar;
    ScrollBarLayout vBar;
    bool rulersVisible = false;
    QPoint rulerPos;  // picRuler's top-left corner
    QPoint rulerVPos; // picRulerV's top-left corner
    QRect cornerH;    // picH
    QRect cornerV;    // picV
};

// The canvas area of the client for the rulers.
QRect canvasArea(const CanvasLayoutInput &in);

// The whole layout, with both bars' values applied.
CanvasLayout layoutCanvas(const CanvasLayoutInput &in);

// Where a scroll bar's value puts the canvas's left (or top) edge: the
// value's negative, shifted by the ruler strip when the rulers show.
int scrolledCanvasEdge(int value, bool showRulers, int rulerStrip);

} // namespace vlm

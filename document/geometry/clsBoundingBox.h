#pragma once
// An integer rectangle in document dots: the top-left dot (x, y), a width
// and a height. Edges are derived and inclusive: xmax = x + width - 1, so a
// box of width 1 has xmin = xmax and a box of width 0 contains no dot.
// A new box is (0, 0, 1, 1).

#include "common/zoom.h"
#include "document/selection/clsControlPoints.h"

#include <cstdint>

class QWidget;

// Alignment of one box to another: 1 left or top edges, 2 middles,
// 3 right or bottom edges.
namespace AlignmentCode {
constexpr int32_t Near = 1;
constexpr int32_t Centre = 2;
constexpr int32_t Far = 3;
} // namespace AlignmentCode

class clsBoundingBox {
public:
    clsBoundingBox() { initializeObject(); }
    clsBoundingBox(int32_t x, int32_t y, int32_t width, int32_t height) { setBounds(x, y, width, height); }

    void setX(int32_t x) { x_ = x; }
    int32_t getX() const { return x_; }
    void setY(int32_t y) { y_ = y; }
    int32_t getY() const { return y_; }
    void setWidth(int32_t width) { width_ = width; }
    int32_t getWidth() const { return width_; }
    void setHeight(int32_t height) { height_ = height; }
    int32_t getHeight() const { return height_; }

    int32_t getXMin() const { return x_; }
    int32_t getYMin() const { return y_; }
    int32_t getXMax() const { return x_ + width_ - 1; }
    int32_t getYMax() const { return y_ + height_ - 1; }

    void setBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    // width = xmax - xmin + 1, height = ymax - ymin + 1.
    void setCornerPoints(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax);

    // The four corners clockwise from the top-left: (xmin, ymin),
    // (xmax, ymin), (xmax, ymax), (xmin, ymax); no points when memory runs
    // out (reported as "getControlPoints").
    clsControlPoints getControlPoints() const;

    // Enlarging multiplies x, y, width and height by the ratio, reducing
    // divides them truncating toward zero, any other method leaves the box.
    void scaleBox(vlm::Zoom zoom);

    // This box with its top-left converted from the client coordinates of
    // the widget to screen coordinates; the size is kept. A null widget
    // throws vlm::Error 91.
    clsBoundingBox getScreenAbsoluteBox(const QWidget *clientObject) const;

    // The offset that moves the target onto this box's alignment line:
    // 1 this xmin - target xmin, 3 this xmax - target xmax, 2 the difference
    // of the middles rounded half to even; any other code 0. An offset
    // beyond 32 bits is reported (as "getHorizontalOffset",
    // "getVerticalOffset") and gives 0.
    int32_t getHorizontalOffset(const clsBoundingBox &targetBoundingBox, int32_t horizontalAlignment) const;
    int32_t getVerticalOffset(const clsBoundingBox &targetBoundingBox, int32_t verticalAlignment) const;

    // x, y, width and height of the other.
    void assignObject(const clsBoundingBox &box) { *this = box; }

    // Edges included.
    bool isPointInsideBoundingBox(int32_t x, int32_t y) const;
    // True when some part of the segment lies in the box (the image
    // library's segment clip answers it visible).
    bool isLineInsideBoundingBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;

    // The smallest box holding both; nothing for nullptr.
    void unionWith(const clsBoundingBox *newBoundingBox);
    // Boxes that share only an edge dot intersect; false for nullptr.
    bool intersectsWith(const clsBoundingBox *newBoundingBox) const;

    void initializeObject() { setBounds(0, 0, 1, 1); }

    bool operator==(const clsBoundingBox &other) const = default;

private:
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t width_ = 1;
    int32_t height_ = 1;
};

#pragma once
// A point in document dots; a new point is (0, 0).

#include "common/zoom.h"

#include <cstdint>

class clsPoint {
public:
    clsPoint() = default;
    clsPoint(int32_t x, int32_t y)
        : x_(x)
        , y_(y)
    {
    }

    void setX(int32_t x) { x_ = x; }
    int32_t getX() const { return x_; }
    void setY(int32_t y) { y_ = y; }
    int32_t getY() const { return y_; }
    void setPoint(int32_t x, int32_t y);

    // Enlarging multiplies both coordinates by the ratio, reducing divides
    // them truncating toward zero, any other method leaves the point.
    void scalePoint(vlm::Zoom zoom);

    // Copies x and y; nullptr resets the point to (0, 0).
    void assignObject(const clsPoint *point);
    void initializeObject() { setPoint(0, 0); }

    bool operator==(const clsPoint &other) const = default;

private:
    int32_t x_ = 0;
    int32_t y_ = 0;
};

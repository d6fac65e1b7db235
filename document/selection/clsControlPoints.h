#pragma once
// An ordered list of points, numbered from 1: the corners of a box or the
// ends of a line. Adding stores the given point itself; assignObject copies.

#include "common/clsArrayList.h"
#include "document/geometry/clsPoint.h"

#include <memory>

class QPainter;

class clsControlPoints {
public:
    using Point = std::shared_ptr<clsPoint>;

    clsControlPoints() { initializeObject(); }
    // A copy holds copies of the points, as assignObject makes them.
    clsControlPoints(const clsControlPoints &other) { assignObject(&other); }
    clsControlPoints &operator=(const clsControlPoints &other)
    {
        if (this != &other)
            assignObject(&other);
        return *this;
    }

    // At the end, after or before a 1-based index, with the placement rules
    // of clsArrayList (an empty list or an index past the end appends).
    bool add(Point point);
    bool addAfter(int32_t index, Point point);
    bool addBefore(int32_t index, Point point);
    bool addPoint(int32_t x, int32_t y);
    bool addPointAfter(int32_t index, int32_t x, int32_t y);
    bool addPointBefore(int32_t index, int32_t x, int32_t y);

    int32_t getNumberOfPoints() const { return points_.getNumberOfItems(); }
    // nullptr out of range.
    Point getPoint(int32_t index) const { return points_.getItem(index); }
    bool remove(int32_t index) { return points_.remove(index); }

    // True when (x, y) lies within about two dots of the open polyline:
    // 2 + d(A, B) >= d(A, P) + d(P, B) for some segment AB, each distance
    // rounded half to even. False with fewer than two points.
    bool isPointOnControlLines(int32_t x, int32_t y) const;

    // The open polyline through the points in order, with the painter's pen;
    // nothing with fewer than two points.
    void drawLines(QPainter &painter) const;

    // A new list of copies of the source's points; nullptr gives an empty list.
    void assignObject(const clsControlPoints *controlPoints);
    void initializeObject() { points_.initializeObject(); }

private:
    clsArrayList<clsPoint> points_;
};

/*
 * Implements the point list on top of clsArrayList. The add forms wrap coordinates in new shared
 * points and pass the 1-based placement on to the list. The hit test and the drawing both walk
 * consecutive pairs of points. assignObject rebuilds the whole list from copies of another list's
 * points.
 */
#include "document/selection/clsControlPoints.h"

#include "platform/rounding.h"

#include <QPainter>

#include <cmath>

namespace {

// Differences are taken in 64 bits, so coordinates at the ends of the int32 range cannot overflow.
// Example: (0, 0) to (3, 4) gives 5.
int32_t roundedDistance(const clsPoint &a, const clsPoint &b)
{
    const double dx = double(int64_t(a.getX()) - b.getX());
    const double dy = double(int64_t(a.getY()) - b.getY());
    return vlm::roundHalfEven(std::sqrt(dx * dx + dy * dy));
}

} // namespace

bool clsControlPoints::add(Point point)
{
    return points_.add(std::move(point));
}
bool clsControlPoints::addAfter(int32_t index, Point point)
{
    return points_.addAfter(index, std::move(point));
}
bool clsControlPoints::addBefore(int32_t index, Point point)
{
    return points_.addBefore(index, std::move(point));
}

bool clsControlPoints::addPoint(int32_t x, int32_t y)
{
    return add(std::make_shared<clsPoint>(x, y));
}

bool clsControlPoints::addPointAfter(int32_t index, int32_t x, int32_t y)
{
    return addAfter(index, std::make_shared<clsPoint>(x, y));
}

bool clsControlPoints::addPointBefore(int32_t index, int32_t x, int32_t y)
{
    return addBefore(index, std::make_shared<clsPoint>(x, y));
}

bool clsControlPoints::isPointOnControlLines(int32_t x, int32_t y) const
{
    const clsPoint p(x, y);
    // Each segment joins points i and i + 1. With fewer than two points the loop never runs.
    for (int32_t i = 1; i < getNumberOfPoints(); ++i) {
        const Point a = getPoint(i);
        const Point b = getPoint(i + 1);
        // A pair with a missing point is skipped.
        if (!a || !b)
            continue;
        // A point on the segment makes both sides equal; the 2 lets it stray slightly. Example: A
        // (0, 0), B (10, 0), P (5, 4) gives 12 >= 6 + 6, a hit; P (5, 5) gives 12 < 7 + 7, a miss.
        if (int64_t(2) + roundedDistance(*a, *b) >= int64_t(roundedDistance(*a, p)) + roundedDistance(p, *b))
            return true;
    }
    return false;
}

void clsControlPoints::drawLines(QPainter &painter) const
{
    for (int32_t i = 1; i < getNumberOfPoints(); ++i) {
        const Point a = getPoint(i);
        const Point b = getPoint(i + 1);
        if (a && b)
            painter.drawLine(a->getX(), a->getY(), b->getX(), b->getY());
    }
}

void clsControlPoints::assignObject(const clsControlPoints *controlPoints)
{
    clsArrayList<clsPoint> copies;
    // A null source never enters the loop and leaves an empty list.
    for (int32_t i = 1; controlPoints && i <= controlPoints->getNumberOfPoints(); ++i) {
        auto copy = std::make_shared<clsPoint>();
        copy->assignObject(controlPoints->getPoint(i).get());
        copies.add(std::move(copy));
    }
    // The copies are built before the old list is replaced, so copying a list onto itself still
    // reads its own points.
    points_ = std::move(copies);
}

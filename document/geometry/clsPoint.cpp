/*
 * Stores and scales the two coordinates; scaling goes through setPoint, and a null source resets
 * to the origin.
 */
#include "document/geometry/clsPoint.h"

#include "common/zoom.h"

void clsPoint::setPoint(int32_t x, int32_t y)
{
    x_ = x;
    y_ = y;
}

void clsPoint::scalePoint(vlm::Zoom zoom)
{
    setPoint(zoom.scale(x_), zoom.scale(y_));
}

void clsPoint::assignObject(const clsPoint *point)
{
    if (point)
        *this = *point;
    else
        initializeObject();
}

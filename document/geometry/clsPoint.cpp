#include "document/geometry/clsPoint.h"

#include "document/scalemethod.h"

void clsPoint::setPoint(int32_t x, int32_t y)
{
    x_ = x;
    y_ = y;
}

void clsPoint::scalePoint(int32_t scale_method, int32_t scale_ratio)
{
    setPoint(ScaleMethod::scale(x_, scale_method, scale_ratio),
             ScaleMethod::scale(y_, scale_method, scale_ratio));
}

void clsPoint::assignObject(const clsPoint *point)
{
    if (point)
        setPoint(point->x_, point->y_);
    else
        initializeObject();
}

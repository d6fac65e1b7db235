#include "document/objects/boxobject.h"

#include "common/failures.h"
#include "document/file/coordinatefield.h"
#include "platform/error.h"
#include "platform/rounding.h"

#include <algorithm>
#include <array>

namespace vlm {

bool BoxObject::loadSelectors(SelectorHost &imgSelector, Color selector_outer_color, Color selector_inner_color,
                              bool show_resizing_cursors)
{
    return selectors_.load(imgSelector, selector_outer_color, selector_inner_color, show_resizing_cursors);
}

bool BoxObject::showSelectors(bool is_visible, Zoom zoom)
{
    return selectors_.show(is_visible, SelectorSet::boxAnchors(box_), zoom);
}

bool BoxObject::unloadSelectors()
{
    return selectors_.unload();
}

clsBoundingBox BoxObject::getBoundingBox() const
{
    return box_;
}

clsBoundingBox BoxObject::getUpdateArea() const
{
    return box_;
}

void BoxObject::moveObject(int32_t x_offset, int32_t y_offset)
{
    box_.setX(box_.getX() + x_offset);
    box_.setY(box_.getY() + y_offset);
}

void BoxObject::modifyObject(int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset, int32_t ymax_offset)
{
    editBox(xmin_offset, ymin_offset, xmax_offset, ymax_offset);
}

void BoxObject::reshapeObject(int32_t new_x, int32_t new_y, int32_t new_width, int32_t new_height)
{
    box_.setBounds(new_x, new_y, new_width, new_height);
}

void BoxObject::resizeObject(int32_t new_width, int32_t new_height)
{
    box_.setWidth(new_width);
    box_.setHeight(new_height);
}

void BoxObject::rescaleObject(double width_ratio, double height_ratio, clsPageSettings &)
{
    rescaleBox(width_ratio, height_ratio);
}

void BoxObject::showGhostImage(GhostOverlay &picBox, int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset,
                               int32_t ymax_offset, Zoom zoom)
{
    reportingFailures(QStringLiteral("showGhostImage"), ErrorsOnly, [&] {
        drawBoxGhost(picBox, ghost_, box_, xmin_offset, ymin_offset, xmax_offset, ymax_offset, zoom);
    });
}

bool BoxObject::isPointOnObject(int32_t x, int32_t y) const
{
    return box_.isPointInsideBoundingBox(x, y);
}

clsControlPoints BoxObject::getControlPoints() const
{
    return box_.getControlPoints();
}

bool BoxObject::editBox(int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset, int32_t ymax_offset)
{
    const int32_t a = box_.getXMin() + xmin_offset, b = box_.getXMax() + xmax_offset;
    const int32_t c = box_.getYMin() + ymin_offset, d = box_.getYMax() + ymax_offset;
    box_.setCornerPoints(std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d));
    return xmin_offset != xmax_offset || ymin_offset != ymax_offset;
}

void BoxObject::rescaleBox(double width_ratio, double height_ratio)
{
    box_.setBounds(roundHalfEven(box_.getX() * width_ratio), roundHalfEven(box_.getY() * height_ratio),
                   roundHalfEven(box_.getWidth() * width_ratio), roundHalfEven(box_.getHeight() * height_ratio));
}

QByteArray BoxObject::writeCoordinates() const
{
    return vlm::writeCoordinates({box_.getHeight(), box_.getWidth(), box_.getX(), box_.getY()});
}

void BoxObject::readCoordinateField(QByteArrayView record)
{
    std::array<int32_t, 4> sizes{box_.getHeight(), box_.getWidth(), box_.getX(), box_.getY()};
    readCoordinates(record, sizes);
    box_.setBounds(sizes[2], sizes[3], sizes[1], sizes[0]);
}

void BoxObject::readCoordinateValue(QByteArrayView value)
{
    std::array<int32_t, 4> sizes{box_.getHeight(), box_.getWidth(), box_.getX(), box_.getY()};
    readCoordinateValues(value, sizes);
    box_.setBounds(sizes[2], sizes[3], sizes[1], sizes[0]);
}

} // namespace vlm

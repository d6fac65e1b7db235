#include "document/objects/boxshape.h"

#include "common/failures.h"
#include "document/selection/clsControlPoints.h"
#include "document/file/coordinatefield.h"
#include "document/objects/propertyeditors.h"
#include "platform/error.h"
#include "platform/rounding.h"

#include <algorithm>
#include <typeinfo>

namespace vlm {

bool BoxShape::loadSelectors(SelectorHost &imgSelector, Color selector_outer_color, Color selector_inner_color,
                             bool show_resizing_cursors)
{
    return selectors_.load(imgSelector, selector_outer_color, selector_inner_color, show_resizing_cursors);
}

bool BoxShape::showSelectors(bool is_visible, int32_t scale_method, int32_t scale_ratio)
{
    return selectors_.show(is_visible, SelectorSet::boxAnchors(box_), scale_method, scale_ratio);
}

bool BoxShape::unloadSelectors()
{
    return selectors_.unload();
}

void BoxShape::assignObject(const DrawingObject &other)
{
    if (typeid(other) != typeid(*this))
        throw Error(ErrorNumber::TypeMismatch);
    const auto &shape = static_cast<const BoxShape &>(other);
    properties_.assignObject(shape.properties_);
    box_.assignObject(shape.box_);
}

std::shared_ptr<clsBoundingBox> BoxShape::getBoundingBox() const
{
    return std::make_shared<clsBoundingBox>(box_);
}

std::shared_ptr<clsBoundingBox> BoxShape::getUpdateArea() const
{
    const int32_t w = std::min(properties_.getLineProperties().getLineWidth(), LargestPenReach);
    auto area = std::make_shared<clsBoundingBox>();
    area->setCornerPoints(box_.getXMin() - w, box_.getYMin() - w, box_.getXMax() + w, box_.getYMax() + w);
    return area;
}

void BoxShape::moveObject(int32_t x_offset, int32_t y_offset)
{
    box_.setX(box_.getX() + x_offset);
    box_.setY(box_.getY() + y_offset);
}

void BoxShape::modifyObject(int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset, int32_t ymax_offset)
{
    const int32_t a = box_.getXMin() + xmin_offset, b = box_.getXMax() + xmax_offset;
    const int32_t c = box_.getYMin() + ymin_offset, d = box_.getYMax() + ymax_offset;
    box_.setCornerPoints(std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d));
}

void BoxShape::reshapeObject(int32_t new_x, int32_t new_y, int32_t new_width, int32_t new_height)
{
    box_.setBounds(new_x, new_y, new_width, new_height);
}

void BoxShape::resizeObject(int32_t new_width, int32_t new_height)
{
    box_.setWidth(new_width);
    box_.setHeight(new_height);
}

void BoxShape::rescaleObject(double width_ratio, double height_ratio, clsPageSettings &)
{
    box_.setBounds(roundHalfEven(box_.getX() * width_ratio), roundHalfEven(box_.getY() * height_ratio),
                   roundHalfEven(box_.getWidth() * width_ratio), roundHalfEven(box_.getHeight() * height_ratio));
}

void BoxShape::showGhostImage(GhostOverlay &picBox, int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset,
                              int32_t ymax_offset, int32_t scale_method, int32_t scale_ratio)
{
    reportingFailures(QStringLiteral("showGhostImage"), ErrorsOnly, [&] {
        drawBoxGhost(picBox, ghost_, box_, xmin_offset, ymin_offset, xmax_offset, ymax_offset, scale_method,
                     scale_ratio);
    });
}

bool BoxShape::showPropertyEditor(clsDocument &document_data)
{
    return PropertyEditors::show(objectType_, *this, &document_data);
}

void BoxShape::readObject(QByteArrayView buffer)
{
    std::array<int32_t, 4> sizes{box_.getHeight(), box_.getWidth(), box_.getX(), box_.getY()};
    readCoordinates(buffer, sizes);
    box_.setBounds(sizes[2], sizes[3], sizes[1], sizes[0]);
    clsShapeProperties read;
    read.readObject(buffer);
    properties_.assignObject(read);
}

QByteArray BoxShape::writeObject() const
{
    return skippingFailures([&] {
        return writeCoordinates({box_.getHeight(), box_.getWidth(), box_.getX(), box_.getY()})
            + properties_.writeObject();
    });
}

void BoxShape::setShapeProperties(const clsShapeProperties *shape_properties)
{
    properties_.assignObject(shape_properties ? *shape_properties : clsShapeProperties());
}

bool BoxShape::isPointOnObject(int32_t x, int32_t y) const
{
    return box_.isPointInsideBoundingBox(x, y);
}

std::shared_ptr<clsControlPoints> BoxShape::getControlPoints() const
{
    return box_.getControlPoints();
}

void BoxShape::initializeObject()
{
    properties_.initializeObject();
    box_.initializeObject();
}

} // namespace vlm

#include "document/objects/clsLine.h"

#include "common/failures.h"
#include "platform/error.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/selection/clsControlPoints.h"
#include "document/file/coordinatefield.h"
#include "document/drawing/ghostoverlay.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "platform/rounding.h"

#include <algorithm>
#include <typeinfo>

bool clsLine::loadSelectors(vlm::SelectorHost &imgSelector, vlm::Color selector_outer_color,
                            vlm::Color selector_inner_color, bool show_resizing_cursors)
{
    return selectors_.load(imgSelector, selector_outer_color, selector_inner_color, show_resizing_cursors);
}

bool clsLine::showSelectors(bool is_visible, vlm::Zoom zoom)
{
    return selectors_.show(is_visible, {clsPoint(x1_, y1_), clsPoint(x2_, y2_)}, zoom);
}

bool clsLine::unloadSelectors()
{
    return selectors_.unload();
}

void clsLine::assignObject(const vlm::DrawingObject &other)
{
    if (typeid(other) != typeid(clsLine))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    const auto &line = static_cast<const clsLine &>(other);
    x1_ = line.x1_;
    x2_ = line.x2_;
    y1_ = line.y1_;
    y2_ = line.y2_;
    pen_.assignObject(line.pen_);
}

void clsLine::moveObject(int32_t x_offset, int32_t y_offset)
{
    x1_ += x_offset;
    x2_ += x_offset;
    y1_ += y_offset;
    y2_ += y_offset;
}

void clsLine::modifyObject(int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset, int32_t ymax_offset)
{
    x1_ += xmin_offset;
    y1_ += ymin_offset;
    x2_ += xmax_offset;
    y2_ += ymax_offset;
}

void clsLine::reshapeObject(int32_t new_x, int32_t new_y, int32_t new_width, int32_t new_height)
{
    x1_ = new_x;
    y1_ = new_y;
    x2_ = new_x + new_width;
    y2_ = new_y + new_height;
}

void clsLine::resizeObject(int32_t new_width, int32_t new_height)
{
    if (x1_ < x2_) {
        x2_ = x1_ + new_width;
        y2_ = y1_ + new_height;
    } else {
        x1_ = x2_ + new_width;
        y1_ = y2_ + new_height;
    }
}

void clsLine::rescaleObject(double width_ratio, double height_ratio, clsPageSettings &)
{
    x1_ = vlm::roundHalfEven(x1_ * width_ratio);
    x2_ = vlm::roundHalfEven(x2_ * width_ratio);
    y1_ = vlm::roundHalfEven(y1_ * height_ratio);
    y2_ = vlm::roundHalfEven(y2_ * height_ratio);
}

void clsLine::showGhostImage(vlm::GhostOverlay &picBox, int32_t x1_offset, int32_t y1_offset, int32_t x2_offset,
                             int32_t y2_offset, vlm::Zoom zoom)
{
    vlm::reportingFailures(QStringLiteral("showGhostImage"), vlm::ErrorsOnly, [&] {
        vlm::drawLineGhost(picBox, x1_, y1_, x2_, y2_, x1_offset, y1_offset, x2_offset, y2_offset, zoom);
    });
}

void clsLine::readObject(QByteArrayView buffer)
{
    std::array<int32_t, 4> ends{x1_, x2_, y1_, y2_};
    vlm::readCoordinates(buffer, ends);
    x1_ = ends[0];
    x2_ = ends[1];
    y1_ = ends[2];
    y2_ = ends[3];
    pen_.readObject(buffer);
}

QByteArray clsLine::writeObject() const
{
    return vlm::skippingFailures([&] {
        return vlm::writeCoordinates({x1_, x2_, y1_, y2_}) + pen_.writeObject();
    });
}

bool clsLine::showPropertyEditor(clsDocument &document_data)
{
    return vlm::PropertyEditors::show(ObjectType::Line, *this, &document_data);
}

void clsLine::setLineProperties(const clsLineProperties *line_properties)
{
    pen_.assignObject(line_properties ? *line_properties : clsLineProperties());
}

bool clsLine::isPointOnObject(int32_t x, int32_t y) const
{
    return getControlPoints().isPointOnControlLines(x, y);
}

clsControlPoints clsLine::getControlPoints() const
{
    clsControlPoints ends;
    ends.addPoint(x1_, y1_);
    ends.addPoint(x2_, y2_);
    return ends;
}

clsBoundingBox clsLine::getBoundingBox() const
{
    const int32_t xmin = std::min(x1_, x2_), xmax = std::max(x1_, x2_);
    const int32_t ymin = std::min(y1_, y2_), ymax = std::max(y1_, y2_);
    return clsBoundingBox(xmin, ymin, xmax - xmin + 1, ymax - ymin + 1);
}

clsBoundingBox clsLine::getUpdateArea() const
{
    clsBoundingBox area = getBoundingBox();
    const double half = std::min(pen_.getLineWidth(), LargestPenReach) / 2.0;
    area.setCornerPoints(vlm::roundHalfEven(area.getXMin() - half), vlm::roundHalfEven(area.getYMin() - half),
                         vlm::roundHalfEven(area.getXMax() + half), vlm::roundHalfEven(area.getYMax() + half));
    return area;
}

void clsLine::initializeObject()
{
    x1_ = y1_ = x2_ = y2_ = 0;
    pen_ = clsLineProperties();
}

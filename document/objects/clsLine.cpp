/*
 * Holds a straight line as two end points and a pen rather than a box. Moves, edits, resizes and
 * rescales change the four end coordinates directly, and the bounding box, update area, hit test
 * and selection handles are derived from them when asked for. The record is the coordinate field
 * in x1, x2, y1, y2 order followed by the pen's fields, both read from the same buffer.
 */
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

bool clsLine::loadSelectors(vlm::SelectorHost &imgSelector, vlm::Color selectorOuterColor,
                            vlm::Color selectorInnerColor, bool showResizingCursors)
{
    return selectors_.load(imgSelector, selectorOuterColor, selectorInnerColor, showResizingCursors);
}

bool clsLine::showSelectors(bool isVisible, vlm::Zoom zoom)
{
    // One handle is placed at each end of the line.
    return selectors_.show(isVisible, {clsPoint(x1_, y1_), clsPoint(x2_, y2_)}, zoom);
}

bool clsLine::unloadSelectors()
{
    return selectors_.unload();
}

void clsLine::assignObject(const vlm::DrawingObject &other)
{
    if (typeid(other) != typeid(clsLine))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    *this = static_cast<const clsLine &>(other);
}

void clsLine::moveObject(int32_t xOffset, int32_t yOffset)
{
    x1_ += xOffset;
    x2_ += xOffset;
    y1_ += yOffset;
    y2_ += yOffset;
}

void clsLine::setEnds(const QLine &ends)
{
    x1_ = ends.x1();
    y1_ = ends.y1();
    x2_ = ends.x2();
    y2_ = ends.y2();
}

void clsLine::modifyObject(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset, int32_t ymaxOffset)
{
    // Offsets are applied by end, not by position: the min offsets always move the first end and
    // the max offsets the second, whichever lies further left or up.
    x1_ += xminOffset;
    y1_ += yminOffset;
    x2_ += xmaxOffset;
    y2_ += ymaxOffset;
}

void clsLine::reshapeObject(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight)
{
    x1_ = newX;
    y1_ = newY;
    x2_ = newX + newWidth;
    y2_ = newY + newHeight;
}

void clsLine::resizeObject(int32_t newWidth, int32_t newHeight)
{
    // The end with the smaller x stays put and the other moves to it plus the new size; ends with
    // x1 10 and x2 4 and a width of 3 give x1 = 7. When both x are equal, the second end stays
    // fixed.
    if (x1_ < x2_) {
        x2_ = x1_ + newWidth;
        y2_ = y1_ + newHeight;
    } else {
        x1_ = x2_ + newWidth;
        y1_ = y2_ + newHeight;
    }
}

void clsLine::rescaleObject(double widthRatio, double heightRatio, clsPageSettings &)
{
    // Each coordinate is scaled alone and rounded half to even: 5 scaled by 0.5 gives 2.5, which
    // is stored as 2.
    x1_ = vlm::roundHalfEven(x1_ * widthRatio);
    x2_ = vlm::roundHalfEven(x2_ * widthRatio);
    y1_ = vlm::roundHalfEven(y1_ * heightRatio);
    y2_ = vlm::roundHalfEven(y2_ * heightRatio);
}

void clsLine::showGhostImage(vlm::GhostOverlay &picBox, int32_t x1Offset, int32_t y1Offset, int32_t x2Offset,
                             int32_t y2Offset, vlm::Zoom zoom)
{
    vlm::reportingFailures(QStringLiteral("showGhostImage"), vlm::ErrorsOnly, [&] {
        vlm::drawLineGhost(picBox, x1_, y1_, x2_, y2_, x1Offset, y1Offset, x2Offset, y2Offset, zoom);
    });
}

void clsLine::readObject(QByteArrayView buffer)
{
    // The current ends seed the array so that any part missing from the record keeps its value;
    // the order matches writeObject.
    std::array<int32_t, 4> ends{x1_, x2_, y1_, y2_};
    vlm::readCoordinates(buffer, ends);
    x1_ = ends[0];
    x2_ = ends[1];
    y1_ = ends[2];
    y2_ = ends[3];
    // The pen looks up its own tags in the same buffer.
    pen_.readObject(buffer);
}

QByteArray clsLine::writeObject() const
{
    return vlm::skippingFailures([&] {
        return vlm::writeCoordinates({x1_, x2_, y1_, y2_}) + pen_.writeObject();
    });
}

bool clsLine::showPropertyEditor(clsDocument &documentData)
{
    return vlm::PropertyEditors::show(ObjectType::Line, *this, &documentData);
}

void clsLine::setLineProperties(const clsLineProperties *lineProperties)
{
    pen_.assignObject(lineProperties ? *lineProperties : clsLineProperties());
}

bool clsLine::isPointOnObject(int32_t x, int32_t y) const
{
    // The hit test goes to the control points, which test along the line between the two ends.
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
    // The box includes both ends, so ends (2, 5) and (8, 3) give left 2, top 3, width 7 and height
    // 3.
    return clsBoundingBox(xmin, ymin, xmax - xmin + 1, ymax - ymin + 1);
}

clsBoundingBox clsLine::getUpdateArea() const
{
    clsBoundingBox area = getBoundingBox();
    // The width is capped at LargestPenReach before halving so that the sums below stay inside 32
    // bits. A width of 3 moves xmin 2 to 0.5, rounded to 0, and ymin 3 to 1.5, rounded to 2.
    const double half = std::min(pen_.getLineWidth(), LargestPenReach) / 2.0;
    area.setCornerPoints(vlm::roundHalfEven(area.getXMin() - half), vlm::roundHalfEven(area.getYMin() - half),
                         vlm::roundHalfEven(area.getXMax() + half),
                         vlm::roundHalfEven(area.getYMax() + half));
    return area;
}

void clsLine::initializeObject()
{
    x1_ = y1_ = x2_ = y2_ = 0;
    pen_ = clsLineProperties();
}

/*
 * Implements the box geometry of an object that carries a cached picture, all on the bounding box
 * box_. Selection handles go through selectors_, with the eight box anchors. Hit tests and control
 * points come from the box. Moves, handle drags and rescales edit box_ in place. Coordinates are
 * written and read in the order height, width, x, y.
 */
#include "document/objects/pictureobject.h"

#include "common/failures.h"
#include "platform/error.h"
#include "document/selection/clsControlPoints.h"
#include "document/file/coordinatefield.h"
#include "document/drawing/ghostoverlay.h"
#include "platform/rounding.h"

#include <algorithm>

namespace vlm {

bool PictureObject::loadSelectors(SelectorHost &imgSelector, Color selector_outer_color,
                                  Color selector_inner_color, bool show_resizing_cursors)
{
    return selectors_.load(imgSelector, selector_outer_color, selector_inner_color, show_resizing_cursors);
}

bool PictureObject::showSelectors(bool is_visible, int32_t scale_method, int32_t scale_ratio)
{
    // The eight handles sit on the box anchors, clockwise from the top-left corner, as
    // SelectorSet::boxAnchors gives them.
    return selectors_.show(is_visible, SelectorSet::boxAnchors(box_), scale_method, scale_ratio);
}

bool PictureObject::unloadSelectors()
{
    return selectors_.unload();
}

std::shared_ptr<clsBoundingBox> PictureObject::getBoundingBox() const
{
    // A new bounding box is constructed from box_ on each call.
    return std::make_shared<clsBoundingBox>(box_);
}

std::shared_ptr<clsBoundingBox> PictureObject::getUpdateArea() const
{
    // The area to redraw is the bounding box itself, with no margin added.
    return getBoundingBox();
}

void PictureObject::moveObject(int32_t x_offset, int32_t y_offset)
{
    // Only the position changes; the offsets go to both coordinates as given.
    box_.setX(box_.getX() + x_offset);
    box_.setY(box_.getY() + y_offset);
}

void PictureObject::showGhostImage(GhostOverlay &picBox, int32_t xmin_offset, int32_t ymin_offset,
                                   int32_t xmax_offset, int32_t ymax_offset, int32_t scale_method,
                                   int32_t scale_ratio)
{
    // Failures are reported under the name showGhostImage. The ghost is always the rectangle of
    // the box.
    reportingFailures(QStringLiteral("showGhostImage"), ErrorsOnly, [&] {
        drawBoxGhost(picBox, GhostOverlay::Shape::Rectangle, box_, xmin_offset, ymin_offset, xmax_offset,
                     ymax_offset, scale_method, scale_ratio);
    });
}

bool PictureObject::isPointOnObject(int32_t x, int32_t y) const
{
    return box_.isPointInsideBoundingBox(x, y);
}

std::shared_ptr<clsControlPoints> PictureObject::getControlPoints() const
{
    return box_.getControlPoints();
}

bool PictureObject::editBox(int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset, int32_t ymax_offset)
{
    // Each offset moves its own edge. xmin_offset and xmax_offset are equal for a move and differ
    // for a resize by one handle.
    const int32_t a = box_.getXMin() + xmin_offset, b = box_.getXMax() + xmax_offset;
    const int32_t c = box_.getYMin() + ymin_offset, d = box_.getYMax() + ymax_offset;
    // Taking min and max flips a box whose edge is dragged past the opposite one. Example: xmin
    // 10, xmax 50 and xmin_offset 60 give a = 70 and b = 50, so the new edges are 50 and 70.
    box_.setCornerPoints(std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d));
    // True when the size changes. Equal offsets on both axes are a plain move and answer false:
    // all four offsets 5 give false.
    return xmin_offset != xmax_offset || ymin_offset != ymax_offset;
}

void PictureObject::rescaleBox(double width_ratio, double height_ratio)
{
    // Position and size are scaled and rounded independently, half to even. Example: x 3 and width
    // 5 at ratio 0.5 give 1.5 and 2.5, which both round to 2.
    box_.setBounds(roundHalfEven(box_.getX() * width_ratio), roundHalfEven(box_.getY() * height_ratio),
                   roundHalfEven(box_.getWidth() * width_ratio), roundHalfEven(box_.getHeight() * height_ratio));
}

QByteArray PictureObject::writeCoordinates() const
{
    // The order is height, width, x, y, the same order readCoordinates expects.
    return vlm::writeCoordinates({box_.getHeight(), box_.getWidth(), box_.getX(), box_.getY()});
}

void PictureObject::readCoordinates(QByteArrayView value)
{
    // The array starts from the current bounds, in the written order.
    std::array<int32_t, 4> sizes{box_.getHeight(), box_.getWidth(), box_.getX(), box_.getY()};
    readCoordinateValues(value, sizes);
    // The read values are mapped back to setBounds(x, y, width, height): x from index 2, y from 3,
    // width from 1 and height from 0.
    box_.setBounds(sizes[2], sizes[3], sizes[1], sizes[0]);
}

} // namespace vlm

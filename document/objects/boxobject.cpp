/*
 * Keeps a drawing object's geometry as one bounding box, box_, which moving, reshaping, resizing,
 * rescaling and edge editing all change in place. Selection handles are passed to selectors_,
 * which takes its anchors from the current box each time they are shown. Coordinates go to and
 * from a record as four values in the order height, width, x, y.
 */
#include "document/objects/boxobject.h"

#include "common/failures.h"
#include "document/file/coordinatefield.h"
#include "platform/error.h"
#include "platform/rounding.h"

#include <algorithm>
#include <array>

namespace vlm {

bool BoxObject::loadSelectors(SelectorHost &imgSelector, Color selectorOuterColor, Color selectorInnerColor,
                              bool showResizingCursors)
{
    return selectors_.load(imgSelector, selectorOuterColor, selectorInnerColor, showResizingCursors);
}

bool BoxObject::showSelectors(bool isVisible, Zoom zoom)
{
    // Anchors are worked out from box_ on each call, so they follow any move or reshape made since
    // the last show.
    return selectors_.show(isVisible, SelectorSet::boxAnchors(box_), zoom);
}

bool BoxObject::unloadSelectors()
{
    return selectors_.unload();
}

clsBoundingBox BoxObject::getBoundingBox() const
{
    return box_;
}

// A plain box paints nothing past its bounds; BoxShape overrides this to add its line width.
clsBoundingBox BoxObject::getUpdateArea() const
{
    return box_;
}

void BoxObject::moveObject(int32_t xOffset, int32_t yOffset)
{
    box_.setX(box_.getX() + xOffset);
    box_.setY(box_.getY() + yOffset);
}

void BoxObject::modifyObject(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset, int32_t ymaxOffset)
{
    editBox(xminOffset, yminOffset, xmaxOffset, ymaxOffset);
}

void BoxObject::reshapeObject(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight)
{
    box_.setBounds(newX, newY, newWidth, newHeight);
}

void BoxObject::resizeObject(int32_t newWidth, int32_t newHeight)
{
    box_.setWidth(newWidth);
    box_.setHeight(newHeight);
}

void BoxObject::rescaleObject(double widthRatio, double heightRatio, clsPageSettings &)
{
    rescaleBox(widthRatio, heightRatio);
}

void BoxObject::showGhostImage(GhostOverlay &picBox, int32_t xminOffset, int32_t yminOffset,
                               int32_t xmaxOffset, int32_t ymaxOffset, Zoom zoom)
{
    reportingFailures(QStringLiteral("showGhostImage"), ErrorsOnly, [&] {
        drawBoxGhost(picBox, ghost_, box_, xminOffset, yminOffset, xmaxOffset, ymaxOffset, zoom);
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

bool BoxObject::editBox(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset, int32_t ymaxOffset)
{
    // Each offset moves one edge; min and max then put the edges back in order when an edge
    // crosses the opposite one. Example: x from 10 to 20 with xmaxOffset -15 gives a=10, b=5, so x
    // runs from 5 to 10.
    const int32_t a = box_.getXMin() + xminOffset, b = box_.getXMax() + xmaxOffset;
    const int32_t c = box_.getYMin() + yminOffset, d = box_.getYMax() + ymaxOffset;
    box_.setCornerPoints(std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d));
    // Equal offsets on both sides of an axis only move the box, so true means the size changed on
    // some axis.
    return xminOffset != xmaxOffset || yminOffset != ymaxOffset;
}

void BoxObject::rescaleBox(double widthRatio, double heightRatio)
{
    // Position and size are each scaled and rounded on their own, half to even, so a width of 5 at
    // ratio 0.5 gives 2.5, which rounds to 2.
    box_.setBounds(roundHalfEven(box_.getX() * widthRatio), roundHalfEven(box_.getY() * heightRatio),
                   roundHalfEven(box_.getWidth() * widthRatio),
                   roundHalfEven(box_.getHeight() * heightRatio));
}

QByteArray BoxObject::writeCoordinates() const
{
    return vlm::writeCoordinates({box_.getHeight(), box_.getWidth(), box_.getX(), box_.getY()});
}

void BoxObject::readCoordinateField(QByteArrayView record)
{
    // The array uses the same order that writeCoordinates writes and starts from the current box;
    // setBounds takes it back as x=sizes[2], y=sizes[3], width=sizes[1], height=sizes[0].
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

/*
 * Implements the box on its four stored fields, from which the inclusive edges are derived.
 * setCornerPoints turns edges back into a size, scaling and screen mapping rebuild the box from
 * its fields, and both alignment offsets share one helper that works in 64 bits and rounds halves
 * to even.
 */
#include "document/geometry/clsBoundingBox.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modError.h"
#include "document/selection/clsControlPoints.h"
#include "common/zoom.h"
#include "platform/vlmimg.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// One offset along an axis, in 64 bits so that an overflow is seen.
int32_t alignmentOffset(int64_t thisMin, int64_t thisMax, int64_t targetMin, int64_t targetMax,
                        int32_t alignment, const char *procedure)
{
    // The parameters are 64-bit, so subtracting edges at opposite ends of the 32-bit range does
    // not wrap.
    double offset = 0;
    switch (alignment) {
    case AlignmentCode::Near: offset = double(thisMin - targetMin); break;
    case AlignmentCode::Far: offset = double(thisMax - targetMax); break;
    case AlignmentCode::Centre:
        // Each middle is halved on its own: this box 0..9 and target 0..4 give 4.5 - 2 = 2.5,
        // which rounds to 2.
        offset = double(thisMin + thisMax) / 2.0 - double(targetMin + targetMax) / 2.0;
        break;
    default: return 0;
    }
    offset = std::nearbyint(offset); // halves to even
    // An offset outside 32 bits is reported as an overflow and yields 0.
    if (offset > std::numeric_limits<int32_t>::max() || offset < std::numeric_limits<int32_t>::min()) {
        modError::reportError(QString::fromLatin1(procedure), vlm::Error(vlm::ErrorNumber::Overflow));
        return 0;
    }
    return static_cast<int32_t>(offset);
}

} // namespace

void clsBoundingBox::setBounds(int32_t x, int32_t y, int32_t width, int32_t height)
{
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
}

void clsBoundingBox::setCornerPoints(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax)
{
    // Edges are inclusive: xmin 3 and xmax 5 give width 3; xmax one below xmin gives width 0.
    setBounds(xmin, ymin, xmax - xmin + 1, ymax - ymin + 1);
}

clsControlPoints clsBoundingBox::getControlPoints() const
{
    // Nothing here fails but the memory.
    return vlm::reportingFailures(QStringLiteral("getControlPoints"), vlm::ErrorsAndMemory, [this] {
        clsControlPoints points;
        // A 1 by 1 box gives four equal points, since its xmin equals its xmax.
        points.addPoint(getXMin(), getYMin());
        points.addPoint(getXMax(), getYMin());
        points.addPoint(getXMax(), getYMax());
        points.addPoint(getXMin(), getYMax());
        return points;
    });
}

void clsBoundingBox::scaleBox(vlm::Zoom zoom)
{
    // Each field scales on its own: reducing by 2 a box at x 3, width 3 (xmax 5) gives x 1, width
    // 1, so xmax 1 rather than 2.
    setBounds(zoom.scale(x_), zoom.scale(y_), zoom.scale(width_), zoom.scale(height_));
}

clsBoundingBox clsBoundingBox::getScreenAbsoluteBox(const QWidget *clientObject) const
{
    if (!clientObject)
        throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
    const QPoint corner = clientObject->mapToGlobal(QPoint(x_, y_));
    return clsBoundingBox(corner.x(), corner.y(), width_, height_);
}

int32_t clsBoundingBox::getHorizontalOffset(const clsBoundingBox &target, int32_t horizontalAlignment) const
{
    return alignmentOffset(getXMin(), getXMax(), target.getXMin(), target.getXMax(), horizontalAlignment,
                           "getHorizontalOffset");
}

int32_t clsBoundingBox::getVerticalOffset(const clsBoundingBox &target, int32_t verticalAlignment) const
{
    return alignmentOffset(getYMin(), getYMax(), target.getYMin(), target.getYMax(), verticalAlignment,
                           "getVerticalOffset");
}

bool clsBoundingBox::isPointInsideBoundingBox(int32_t x, int32_t y) const
{
    return getXMin() <= x && x <= getXMax() && getYMin() <= y && y <= getYMax();
}

bool clsBoundingBox::isLineInsideBoundingBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    // The clipped endpoints are discarded; only the clip's result code is used, 0 being the answer
    // for a visible segment.
    int32_t cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
    return vlm::vlmimg::clipLine(getXMin(), getYMin(), getXMax(), getYMax(), x1, y1, x2, y2, cx1, cy1, cx2,
                                 cy2)
           == 0;
}

void clsBoundingBox::unionWith(const clsBoundingBox *other)
{
    if (!other)
        return;
    // Boxes 0..4 and 10..14 give 0..14, so width 15.
    setCornerPoints(std::min(getXMin(), other->getXMin()), std::min(getYMin(), other->getYMin()),
                    std::max(getXMax(), other->getXMax()), std::max(getYMax(), other->getYMax()));
}

bool clsBoundingBox::intersectsWith(const clsBoundingBox *other) const
{
    if (!other)
        return false;
    // Boxes 0..4 and 4..8 overlap at 4; 0..4 and 5..9 do not.
    return other->getXMax() >= getXMin() && getXMax() >= other->getXMin() && other->getYMax() >= getYMin()
           && getYMax() >= other->getYMin();
}

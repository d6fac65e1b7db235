#include "document/drawing/ghostoverlay.h"

#include "document/geometry/clsBoundingBox.h"
#include "common/zoom.h"

#include <algorithm>

namespace vlm {

void GhostOverlay::drawRectangle(int left, int top, int right, int bottom)
{
    toggle({Shape::Rectangle, QPolygon({QPoint(left, top), QPoint(right, bottom)})});
}

void GhostOverlay::drawEllipse(int left, int top, int right, int bottom)
{
    toggle({Shape::Ellipse, QPolygon({QPoint(left, top), QPoint(right, bottom)})});
}

void GhostOverlay::drawLine(int x1, int y1, int x2, int y2)
{
    toggle({Shape::Line, QPolygon({QPoint(x1, y1), QPoint(x2, y2)})});
}

void GhostOverlay::drawPolygon(const QPolygon &vertices)
{
    toggle({Shape::Polygon, vertices});
}

void GhostOverlay::toggle(const Outline &outline)
{
    const auto found = std::find(outlines_.begin(), outlines_.end(), outline);
    if (found != outlines_.end())
        outlines_.erase(found);
    else
        outlines_.push_back(outline);
}

void drawBoxGhost(GhostOverlay &overlay, GhostOverlay::Shape shape, const clsBoundingBox &box,
                  int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset, int32_t ymaxOffset, Zoom zoom)
{
    clsBoundingBox ghost(box);
    ghost.setCornerPoints(box.getXMin() + xminOffset, box.getYMin() + yminOffset, box.getXMax() + xmaxOffset,
                          box.getYMax() + ymaxOffset);
    ghost.scaleBox(zoom);
    if (shape == GhostOverlay::Shape::Ellipse)
        overlay.drawEllipse(ghost.getXMin(), ghost.getYMin(), ghost.getXMax(), ghost.getYMax());
    else
        overlay.drawRectangle(ghost.getXMin(), ghost.getYMin(), ghost.getXMax(), ghost.getYMax());
}

void drawLineGhost(GhostOverlay &overlay, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x1Offset,
                   int32_t y1Offset, int32_t x2Offset, int32_t y2Offset, Zoom zoom)
{
    overlay.drawLine(zoom.scale(x1 + x1Offset), zoom.scale(y1 + y1Offset), zoom.scale(x2 + x2Offset),
                     zoom.scale(y2 + y2Offset));
}

} // namespace vlm

/*
 * Keeps the set of ghost outlines a drag shows, with each draw call toggling one outline in or out
 * as an inverting pen would. Every draw method builds an Outline and passes it to toggle, which
 * looks it up in where_. A new outline is appended to outlines_ with a live flag in removed_; a
 * repeat marks its slot removed and leaves where_. outlines() and heavy removal call pack, which
 * compacts the list in order and rewrites where_. drawBoxGhost and drawLineGhost turn object
 * coordinates plus drag offsets into zoomed canvas outlines.
 */
#include "document/drawing/ghostoverlay.h"

#include "document/geometry/clsBoundingBox.h"
#include "common/zoom.h"

#include <QHashFunctions>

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
    // try_emplace looks up and inserts in one hash pass. The index it stores is outlines_.size()
    // before the push, so with 3 outlines held a new one maps to 3.
    const auto [found, added] = where_.try_emplace(outline, outlines_.size());
    if (added) {
        outlines_.push_back(outline);
        removed_.push_back(false);
        return;
    }
    // The slot stays in outlines_ as a hole so that no other index in where_ shifts. Erasing the
    // entry lets the same outline be added again later, into a fresh slot.
    removed_[found->second] = true;
    ++holes_;
    where_.erase(found);
    // Packing once the holes outnumber the outlines keeps a long drag that
    // is never painted from growing the list.
    if (holes_ > where_.size())
        pack();
}

const std::vector<GhostOverlay::Outline> &GhostOverlay::outlines() const
{
    // Packing here, in a const method, is why the members are mutable. The caller then sees only
    // the live outlines, in the order they were added.
    if (holes_ > 0)
        pack();
    return outlines_;
}

void GhostOverlay::clear()
{
    outlines_.clear();
    removed_.clear();
    holes_ = 0;
    where_.clear();
}

void GhostOverlay::pack() const
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < outlines_.size(); ++i) {
        if (removed_[i])
            continue;
        if (kept != i) {
            outlines_[kept] = std::move(outlines_[i]);
            // Each moved outline's new index is written back, so where_ keeps pointing at its
            // slot.
            where_[outlines_[kept]] = kept;
        }
        ++kept;
    }
    outlines_.resize(kept);
    // After packing no slot is a hole, so every flag is reset.
    removed_.assign(kept, false);
    holes_ = 0;
}

std::size_t GhostOverlay::Hash::operator()(const Outline &outline) const
{
    // The shape seeds the hash of the points so it takes part in the hash; equality still compares
    // both shape and points.
    return qHashRange(outline.points.begin(), outline.points.end(), std::size_t(outline.shape));
}

void drawBoxGhost(GhostOverlay &overlay, GhostOverlay::Shape shape, const clsBoundingBox &box,
                  int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset, int32_t ymaxOffset, Zoom zoom)
{
    // The offsets are added before scaleBox, so they are in the box's own units, not canvas
    // pixels; the caller's box is left untouched.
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
    // As with boxes, the offsets are added before scaling, and each coordinate is zoomed on its
    // own.
    overlay.drawLine(zoom.scale(x1 + x1Offset), zoom.scale(y1 + y1Offset), zoom.scale(x2 + x2Offset),
                     zoom.scale(y2 + y2Offset));
}

} // namespace vlm

/*
 * Copies and widens dirty tiles. assignObject builds new boxes, so the two areas share no tile,
 * and clipArea changes each tile in place: grown, aligned to r by r blocks when reducing, then
 * clipped.
 */
#include "document/geometry/clsUpdateArea.h"

#include "platform/error.h"
#include "common/zoom.h"

#include <algorithm>

void clsUpdateArea::assignObject(const clsUpdateArea *area)
{
    clsArrayList<clsBoundingBox> copies;
    // A null slot in the source still gets a default (0, 0, 1, 1) box, which keeps the numbering.
    for (int32_t i = 1; area && i <= area->getNumberOfTiles(); ++i) {
        auto copy = std::make_shared<clsBoundingBox>();
        if (const Tile tile = area->getTile(i))
            copy->assignObject(*tile);
        copies.add(std::move(copy));
    }
    tiles_ = std::move(copies);
}

void clsUpdateArea::clipArea(const clsBoundingBox &clipBox, vlm::Zoom zoom)
{
    const bool reduce = zoom.isReducing();
    const int32_t r = zoom.ratio;
    if (reduce && r == 0)
        throw vlm::Error(vlm::ErrorNumber::DivisionByZero);

    int32_t clipXMin = clipBox.getXMin();
    int32_t clipYMin = clipBox.getYMin();
    int32_t clipXMax = clipBox.getXMax();
    int32_t clipYMax = clipBox.getYMax();
    if (reduce) {
        // Reducing by 4, a clip box at x 6, width 10 becomes 4..11: 4 * (6 / 4) = 4 and 4 * (1 +
        // 10 / 4) - 1 = 11.
        clipXMin = r * (clipBox.getXMin() / r);
        clipYMin = r * (clipBox.getYMin() / r);
        clipXMax = r * (clipBox.getXMin() / r + clipBox.getWidth() / r) - 1;
        clipYMax = r * (clipBox.getYMin() / r + clipBox.getHeight() / r) - 1;
    }

    for (int32_t i = 1; i <= getNumberOfTiles(); ++i) {
        const Tile tile = getTile(i);
        if (!tile)
            continue;
        int32_t xmin = tile->getXMin() - 5;
        int32_t ymin = tile->getYMin() - 5;
        int32_t xmax = tile->getXMax();
        int32_t ymax = tile->getYMax();
        if (reduce) {
            xmin = r * (xmin / r);
            ymin = r * (ymin / r);
            // Reducing by 4, xmax 9 gives 4 * ((4 + 9 + 4) / 4) - 1 = 15, the last dot of the
            // block holding 9 + 4.
            xmax = r * ((r + xmax + 4) / r) - 1;
            ymax = r * ((r + ymax + 4) / r) - 1;
        } else {
            xmax += 5;
            ymax += 5;
        }
        tile->setCornerPoints(std::max(xmin, clipXMin), std::max(ymin, clipYMin), std::min(xmax, clipXMax),
                              std::min(ymax, clipYMax));
    }
}

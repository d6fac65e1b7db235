/*
 * Forwards grid drawing to the painter installed in services::gridPainter, drawing nothing when
 * none is installed.
 */
#include "document/drawing/gridpainter.h"

#include "document/services.h"

namespace vlm {

void drawGrid(PictureBox &picture, const clsBoundingBox &box, int32_t scaleRatio)
{
    if (const GridPainter &painter = services::gridPainter.current())
        painter(picture, box, scaleRatio);
}

} // namespace vlm

#include "document/drawing/gridpainter.h"

namespace vlm {
namespace {

GridPainter &installedPainter()
{
    static GridPainter painter;
    return painter;
}

} // namespace

void setGridPainter(GridPainter painter)
{
    installedPainter() = std::move(painter);
}

void drawGrid(PictureBox &picture, const clsBoundingBox &box, int32_t scale_ratio)
{
    if (const GridPainter &painter = installedPainter())
        painter(picture, box, scale_ratio);
}

} // namespace vlm

#pragma once
// The four-neighbour flood fill of a 32-bit picture, by rows: each run of
// the seed's colour is found and filled at once, and only the columns
// beyond the run it came from are searched back, so that every pixel is
// read about once.

#include "platform/color.h"
#include "vlmimg/vlmimg.h"

#include <QRect>

namespace vlm {

// Fills the pixel and every pixel reached from it through its four
// neighbours that has exactly its colour (the top byte aside), opaque in
// the colour. Answers the smallest rectangle holding every pixel filled:
// empty for a point off the surface or a pixel of the fill colour.
QRect floodFill(const vlm_surface &surface, int x, int y, Color color);

} // namespace vlm

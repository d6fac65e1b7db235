#pragma once
// The grid over the canvas, as the tile renderer asks for it. The editor
// draws it and installs its painter (services::gridPainter); until then, and
// when it is removed, no grid is drawn.

#include <cstdint>
#include <functional>

class clsBoundingBox;

namespace vlm {

class PictureBox;

// Draws the grid into the picture, limited to the box (in the picture's
// pixels), with the grid size divided by the scale ratio.
using GridPainter = std::function<void(PictureBox &picture, const clsBoundingBox &box, int32_t scale_ratio)>;

// The installed painter's grid; nothing without one.
void drawGrid(PictureBox &picture, const clsBoundingBox &box, int32_t scaleRatio);

} // namespace vlm

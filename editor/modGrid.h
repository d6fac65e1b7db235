#pragma once
// The grid over the canvas in the application preferences' size, colour
// and style, and the grid style the program last applied.

#include <cstdint>

class QWidget;
class clsBoundingBox;

namespace vlm {
class PictureBox;
}

namespace modGrid {

// Draws the grid into the picture, limited to the box (in the picture's
// pixels): every grid size divided by the scale ratio (the fraction
// dropped) a dot (style 1) or a line (style 2) where it falls inside the
// box; nothing for a step of 0 or another style.
void drawGrid(vlm::PictureBox &picture, const clsBoundingBox &box, int32_t scaleRatio);

// A style that differs from the remembered one is remembered and every
// open document is drawn again.
void setGridStyle(int32_t style);
int32_t rememberedGridStyle();

// The position (1-based) of the first pressed button of the dialog's
// toolbar "tlbGridStyle"; 0 when none is pressed.
int32_t getSelectedGridStyle(const QWidget &dialog);

} // namespace modGrid

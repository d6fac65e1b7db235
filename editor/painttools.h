#pragma once
// The paint tools on a paint layer: brush and eraser strokes, the bucket
// fill, the colour picker, and the lifting of a selected area. They draw
// in document dots into the shared paint buffer (picPaint, which holds the
// current paint layer's picture while its window is active) and on the
// canvas, then make the buffer's image the layer's painting as one
// ModifyLayer step. Points are canvas pixels. Each reports its failures
// under its own name and does nothing without a window, a paint buffer or
// a current layer.

#include <QtGlobal>

#include <cstdint>
#include <memory>

class clsEditOperation;
class clsLayer;
class frmVLDoc;

namespace vlm {
class PixelChange;
} // namespace vlm

namespace modPaintTools {

// A stroke in the foreground colour with the preferred brush size (phase
// 0 the press, 1 a move, 2 the release). The release makes the stroke one
// step and redraws only its box, clipped to the page.
void drawBrush(frmVLDoc *window, int32_t x, int32_t y, int32_t phase);
// The same with the preferred eraser size: the canvas shows white while
// the stroke goes, the painting becomes transparent, and the release shows
// the layers below.
void drawEraser(frmVLDoc *window, int32_t x, int32_t y, int32_t phase, int shiftState);
// Ends a stroke whose release the canvas will not see (the window lost the
// focus or was deactivated in the middle of it) as its release would,
// where it last stood; nothing without one.
void finishStroke(frmVLDoc *window);
// The foreground colour over the region of exactly the pixel's colour
// that its four neighbours reach, as one step; the canvas is composed
// again.
void bucketFill(frmVLDoc *window, int32_t x, int32_t y);
// The canvas's colour under the point becomes the preferred foreground
// colour (left button) or background colour (right button), and the main
// window's colour boxes show it. Nothing outside the canvas.
void pickColor(frmVLDoc *window, bool rightButton, int32_t x, int32_t y);
// Lifts the selected area: a transparent hole in the painting as one step
// and the area as a selected image on the layer, which the object
// selection (now the current tool) moves. When no area can be taken a new
// band starts at the point; when the handles do not load the layer goes
// back as it was and no step stays. True when the area was lifted.
bool moveAreaSelection(frmVLDoc *window, int32_t x, int32_t y);

} // namespace modPaintTools

namespace vlm {

// What the paint tools keep and show on one document window: the stroke in
// progress, the outlines that follow the pointer over the canvas, and
// whether the shared paint buffer still holds the current layer's
// painting. Each window keeps one (frmVLDoc::paintTools).
class WindowPaintTools {
public:
    explicit WindowPaintTools(frmVLDoc &window)
        : window_(window)
    {
    }

    // The brush or eraser outline, a circle of the size in canvas pixels
    // centred on the point.
    void showBrushCursor(int32_t x, int32_t y, int32_t size);
    void hideBrushCursor();
    // The move pointer over a selected paint area, and the pointer back.
    void showAreaSelectionCursor(int32_t x, int32_t y);
    void hideAreaSelectionCursor();

    // On a paint layer the buffer takes the current layer's picture again
    // (cleared first), unless it holds that picture already: neither has
    // changed since the paint tools last made the buffer's pixels the
    // layer's (notePaintBufferShown). Nothing without a buffer.
    void reloadPaintBuffer();
    // The buffer and the current layer's painting now hold the same pixels.
    void notePaintBufferShown();
    // True when neither has changed since.
    bool paintBufferShowsLayer() const;
    // A painting's step undone or redone on the current layer is done in
    // the buffer as well, which then holds the painting's pixels again.
    void followPaintChange(const PixelChange &change, bool redo);

    // The brush or eraser stroke in progress, from its press to its
    // release; none between strokes.
    std::shared_ptr<clsEditOperation> freehandOperation;

private:
    frmVLDoc &window_;
    // What notePaintBufferShown saw: the layer, its painting's and the
    // buffer's cache keys (which any change of the pixels changes).
    struct PaintBufferShown {
        const clsLayer *layer = nullptr;
        qint64 painting = 0;
        qint64 buffer = 0;
    } paintBufferShown_;
};

// Installs the paint tools as the canvas dispatch's (services::paintTools);
// the program's entry runs it.
void registerPaintTools();

} // namespace vlm

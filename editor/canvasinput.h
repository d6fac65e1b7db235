#pragma once
// The canvas's mouse and keys on one document window: each gesture goes to
// the current tool by phase (the row of the tool table says which), with the
// rubber band, the rubber line and the hover highlight that the canvas draws
// itself. The tools' own work is behind editor/canvastools.h; the drawing
// tools' creators are editor/objectcreators.h. Each window keeps one
// (frmVLDoc::canvasInput), connected to its canvas (picDoc) while it lives.
//
// Points are canvas pixels (rounded half to even); the shift state is
// 1 Shift, 2 Ctrl, 4 Alt, added. Failures are reported under the handlers'
// names.

#include <QPoint>
#include <Qt>

#include <cstdint>

class frmVLDoc;

namespace vlm {

class DocumentCanvas;
struct ToolRow;

class CanvasInput {
public:
    explicit CanvasInput(frmVLDoc &window);
    ~CanvasInput();
    CanvasInput(const CanvasInput &) = delete;
    CanvasInput &operator=(const CanvasInput &) = delete;

    // The mouse handlers of picDoc. A press of the left button (or of the
    // right one with the zoom tool or the colour picker) on a visible
    // current layer starts a gesture that the current tool gets; only that
    // gesture's moves and release reach the tool. The right button's
    // release with any other tool opens the Edit menu at the point (the
    // keyboard's context-menu key calls it so).
    void picDoc_MouseDown(Qt::MouseButton button, int shiftState, int32_t x, int32_t y);
    void picDoc_MouseMove(Qt::MouseButtons buttons, int shiftState, int32_t x, int32_t y);
    void picDoc_MouseUp(Qt::MouseButton button, int shiftState, int32_t x, int32_t y);
    // A press on selection handle number `handle` of the selected object:
    // with tool 1 and the left button the start of a resize, whose moves
    // and release reach the canvas's handlers.
    void imgSelector_MouseDown(int32_t handle, Qt::MouseButton button, int32_t x, int32_t y);
    // On the canvas or on a selection handle: the object-selection tool on
    // an object layer edits the selected object's properties.
    void picDoc_DblClick();
    // The canvas's keys after the zoom keys: the object-selection tool's
    // keyboard moves.
    void picDoc_KeyDown(int keyCode, int shiftState);
    void picDoc_KeyUp(int keyCode, int shiftState);
    // Hides the hover highlight and clears the highlighted flag of every
    // object of the current layer; nothing while none is shown.
    void unHighlightObject();
    // True while a press was handed to the current tool and not released.
    bool isGestureDispatched() const { return gestureDispatched_; }

private:
    // The window's canvas (picDoc).
    DocumentCanvas &canvas() const;
    bool isCurrentLayerHidden() const;
    void dispatchTool(int32_t tool, int32_t phase, Qt::MouseButton button, int shiftState, QPoint point);
    void dispatchBand(const ToolRow &row, int32_t phase, int shiftState, QPoint point);
    // The rubber band of the row's tool (phase 0 down, 1 move, 2 up; an
    // oval or a box) and the rubber line; failures are reported as
    // "drawShape" and "drawLine" and hide them.
    void drawShape(const ToolRow &row, int32_t x, int32_t y, int32_t phase, int shiftState);
    void drawLine(const ToolRow &row, int32_t x, int32_t y, int32_t phase, int shiftState);
    // The object under the point, highlighted blue.
    void highlightObject(int32_t x, int32_t y);
    // The row's creator (or the stand-in that a test installed,
    // services::objectCreation), then the band or line hidden.
    void createObject(const ToolRow &row);

    frmVLDoc &window_;
    bool gestureDispatched_ = false;
    Qt::MouseButton gestureButton_ = Qt::NoButton;
};

} // namespace vlm

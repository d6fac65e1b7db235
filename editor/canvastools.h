#pragma once
// What the canvas's tool dispatch hands to the tools that do the work: the
// object-selection tool (selecting, moving, resizing) and the paint tools,
// and a stand-in for the object creators that run when a drawing tool's
// band or line is released. The dispatch (the window's canvas input,
// editor/canvasinput.h) decides which tool gets which phase of a
// gesture; each of these interfaces is the one place where that tool's own
// work plugs in. Each is installed as a service (editor/services.h); while
// none is installed the phase does nothing, except that the creators run
// without a stand-in.
//
// Points are canvas pixels of the window's canvas (picDoc), rounded half
// to even; the shift state is 1 Shift, 2 Ctrl, 4 Alt, added.

#include <QPoint>
#include <Qt>

#include <cstdint>

class frmVLDoc;

namespace vlm {

// The phases of a gesture.
enum class ToolPhase : int32_t {
    Down = 0,
    Move = 1,
    Up = 2,
};

// The object-selection tool (tool 1). The dispatch gives it the press and
// the release of the left button and every move between them.
class SelectionTool {
public:
    virtual ~SelectionTool() = default;
    virtual void selection(frmVLDoc &window, ToolPhase phase, int shiftState, QPoint point) = 0;
    // A press of the left button on selection handle number `handle` (in
    // its object's set) with tool 1: the start of a resize. The moves and
    // the release that follow arrive through selection().
    virtual void selectorMouseDown(frmVLDoc &window, int32_t handle, QPoint point) = 0;
    // The canvas's keys (after the zoom keys), as key codes (37 to 40 the
    // arrows, 27 Escape, 93 the context-menu key): the keyboard moves and
    // resizes. The key-down has dropped the window's cursor control first,
    // except for Shift and Ctrl while the band or the rubber line shows.
    virtual void keyDown(frmVLDoc &window, int keyCode, int shiftState) = 0;
    virtual void keyUp(frmVLDoc &window, int keyCode, int shiftState) = 0;
    // Ends the window's selection; a floating paint selection is merged
    // first (PaintTools::mergeFloatingSelection). The dispatch runs it at a press with any other tool and when another
    // tool is chosen.
    virtual void resetSelection(frmVLDoc &window) = 0;
};

// A stand-in for the creators of the drawing tools and for the property
// editor of the selection, which a test installs to see what the dispatch
// hands them: while one is installed the dispatch runs it in place of the
// tool row's creator (editor/tooltable.h) at the release, and in place of
// ToolCreators::editObjectProperties at a double click. The line tool's
// creator reads the window's rubber line (linDoc), the box tools' their
// band (shpDoc), both in canvas pixels. The dispatch hides the band or
// line afterwards.
class ObjectCreation {
public:
    virtual ~ObjectCreation() = default;
    // Tools 3 to 6 and 12 to 18 (ToolNumber); a band at most 1 pixel wide
    // or high never reaches it.
    virtual void createObject(frmVLDoc &window, int32_t tool) = 0;
    // A double click with the object-selection tool on an object layer
    // (on the canvas or on a selection handle).
    virtual void editObjectProperties(frmVLDoc &window) = 0;
};

// The paint tools: area selection's lifting, bucket fill, brush, eraser
// and colour picker, and the switch between paint and object mode.
class PaintTools {
public:
    virtual ~PaintTools() = default;
    // A press inside the visible area band lifts the selected paint area;
    // after a lift the current tool is 1, which the same press then starts
    // moving. False when lifting failed: the press ends there.
    virtual bool moveAreaSelection(frmVLDoc &window, QPoint point) = 0;
    // Tool 7 at a press.
    virtual void bucketFill(frmVLDoc &window, QPoint point) = 0;
    // Tools 9 and 10, each phase of a stroke (the eraser's press with its
    // shift state).
    virtual void stroke(frmVLDoc &window, int32_t tool, ToolPhase phase, int shiftState, QPoint point) = 0;
    // Tool 11: the colour under the point, at a press with either button
    // and at moves inside the canvas; the button is the gesture's (the
    // left one picks the foreground colour, the right one the background).
    virtual void pickColor(frmVLDoc &window, Qt::MouseButton button, QPoint point) = 0;
    // Every move of the pointer over the canvas while tool 9, 10 or 2 is
    // current: the brush outline follows it, and over the band the area
    // tool shows its move pointer while the left button is up.
    virtual void followPointer(frmVLDoc &window, int32_t tool, bool leftButtonDown, QPoint point) = 0;
    // The mode toolbar's choice (LayerDrawMode::Paint or Object): the
    // selection ended, the mode entered, the layer preview refreshed.
    virtual void setMode(frmVLDoc &window, int32_t mode) = 0;

    // What the selection and the edit commands ask of the paint layer's
    // area selection (editor/paintselection.h).
    // Ending the selection on a paint layer whose object list holds the
    // floating paint selection: merge it into the layer's picture.
    virtual void mergeFloatingSelection(frmVLDoc &window) = 0;
    // Copy or Cut with the area band shown: the area into the clipboard.
    virtual void copyAreaSelection(frmVLDoc &window, bool cut) = 0;
    // Delete with the area band shown: the area erased, the selection
    // ended.
    virtual void deleteAreaSelection(frmVLDoc &window) = 0;
    // Delete while a lifted area floats: the floating area discarded.
    virtual void discardFloatingSelection(frmVLDoc &window) = 0;
};

// Ends the window's selection through the installed selection tool;
// nothing without one.
void resetSelection(frmVLDoc &window);

} // namespace vlm

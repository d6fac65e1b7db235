#pragma once
// The object-selection tool (tool 1) on a document window's canvas:
// selecting by click, Shift or Ctrl click and band, moving the selection by
// dragging it or with the arrow keys, resizing one object from a handle or
// with Shift and the arrow keys. While a drag lasts only its ghost moves;
// the objects change once, at the release, as one undo step.
//
// Every procedure takes the document window first and does nothing without
// one; points are canvas pixels. Failures are reported under each
// procedure's name.

#include "editor/canvastools.h"

#include <QPoint>

#include <cstdint>

class clsObject;
class frmVLDoc;

namespace vlm {
struct MotionLimits;
}

namespace modDrag {

// The canvas's entry: routes the phase to the three handlers below.
void selection(frmVLDoc *window, vlm::ToolPhase phase, int shiftState, int32_t x, int32_t y);
// Hit test from the front object, selection change, start of a move or of
// an area band.
void documentMouseDown(frmVLDoc *window, int shiftState, int32_t x, int32_t y);
// By the drag state: the band, the move ghost or the resize ghost.
void documentMouseMove(frmVLDoc *window, int shiftState, int32_t x, int32_t y);
// The commit of a move or resize, or the selection by the band.
void documentMouseUp(frmVLDoc *window, int shiftState, int32_t x, int32_t y);

// ---- the band
void initiateAreaSelection(frmVLDoc *window, int32_t x, int32_t y);
void updateAreaSelection(frmVLDoc *window, int shiftState, int32_t x, int32_t y);
// Selects every object of the current layer that meets the band: a line
// with both ends inside, any other object whose box intersects it.
void terminateAreaSelection(frmVLDoc *window);

// ---- moving
// Starts a move of the selection from the point; from the keyboard the
// point becomes the centre of the front selected object. The motion
// limits are computed.
void initializeMovement(frmVLDoc *window, int32_t &x, int32_t &y, bool fromKeyboard);
// The range of the drag point (document dots) in which every selected
// object keeps at least its far edge on the page.
vlm::MotionLimits calculateMotionConstraint(frmVLDoc *window, int32_t x, int32_t y);
void beginMovement(frmVLDoc *window, int32_t x, int32_t y);
void moveObjects(frmVLDoc *window, int32_t x, int32_t y);
// moveActivity 0 draws the first ghost, 1 moves it, 2 erases it.
void moveGhostImage(frmVLDoc *window, int32_t x, int32_t y, int32_t moveActivity);

// ---- resizing
// Starts a resize of the single selected, resizable object from its
// handle. The point is the press on the canvas; during a keyboard resize
// the middle of the right or bottom edge of a box is taken instead.
void selectorMouseDown(frmVLDoc *window, int32_t handle, int32_t x, int32_t y);
void resizeObjects(frmVLDoc *window, int32_t x, int32_t y, int32_t moveActivity);

// ---- the commit
// Erases the ghost and applies the drag: one object gives a ModifyObject
// step, several a ModifyLayer step; a drag that changes nothing records
// nothing.
void resetCoordinates(frmVLDoc *window);
// Applies the drag to the objects; true when anything changed.
bool resetObjectBounds(frmVLDoc *window);
// Ends the selection (a floating paint selection is merged first).
void resetSelection(frmVLDoc *window);

// ---- the handles
bool loadSelectors(frmVLDoc *window);
void showHandles(frmVLDoc *window, bool isVisible);
bool unloadSelectorsFromForm(frmVLDoc *window);

// ---- the keys
void documentKeyDown(frmVLDoc *window, int keyCode, int shiftState);
void documentKeyUp(frmVLDoc *window, int keyCode, int shiftState);
// Commits a keyboard move or resize.
void endKeyEvents(frmVLDoc *window);
// Cancels it: the ghost erased, nothing changed.
void terminateKeyEvents(frmVLDoc *window);
// The handle that Shift with the arrow key drags (one selected object
// only): 4 for Left and Right, 6 for Up and Down (2 on a line); else -1.
int32_t getKeyResizeHandle(frmVLDoc *window, int keyCode);

} // namespace modDrag

namespace vlm {

// Installs the object-selection tool as the canvas dispatch's selection
// tool; the program's entry runs it.
void registerSelectionTool();

} // namespace vlm

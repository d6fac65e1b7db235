#pragma once
// Paint and object mode. A document window is in the mode of its current
// layer's kind: object mode on an object layer, where drawings stay
// objects, paint mode on a paint layer, where every drawing lands in the
// layer's paint picture. The mode decides which tools the palettes offer
// and which kind of layer is current. Each procedure takes the document
// window and does nothing without one; failures are reported under the
// procedure's name.

#include <QString>

#include <cstdint>

class frmVLDoc;

namespace modLayerMode {

// The other mode than the current layer's (the Edit menu's EditDrawMode).
void switchMode(frmVLDoc *window);
// Mode LayerDrawMode::Paint or Object (the mode toolbar's buttons): the
// selection ended, the mode entered, the layer preview refreshed.
void setMode(frmVLDoc *window, int32_t mode);
// The mode of the current layer (when a window is set up, after undo and
// redo, when the document commands are switched on).
void setAppropriateDrawMode(frmVLDoc *window);
// Entering a mode: the palettes for it, the tools it does not offer left
// (object mode leaves area selection, bucket fill, brush and eraser for
// object selection; paint mode leaves object selection, text and the
// database, barcode and auto-number tools for area selection), a layer of
// its kind made current (PickLayer), the canvas composed again when the
// active layer is highlighted and there are several layers, then the
// command states.
void setObjectLayerMode(frmVLDoc *window);
void setPaintLayerMode(frmVLDoc *window);
// When the current layer is not of the palette's mode: the selection
// ended, then the latest layer of the mode's kind made current, else the
// visible layer of that kind nearest the bottom, else a new layer of that
// kind added on top. Then the layer preview is refreshed.
void PickLayer(frmVLDoc *window);
// The palettes for the mode (1 object, 0 paint): the object-selection
// button stands in the object palette in object mode, the area-selection
// button in paint mode; the command states enable the tools of the mode.
void refreshToolsAccordingToMode(int32_t mode);
// LayerDrawMode::Object on an object layer or without a current layer,
// LayerDrawMode::Paint on a paint layer.
int32_t getCurrentLayerDrawMode(const frmVLDoc *window);

// The caption of the Edit menu's EditDrawMode in the mode: it names the
// other mode.
QString drawModeCaption(int32_t mode);

} // namespace modLayerMode

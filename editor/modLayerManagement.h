#pragma once
// The commands that change a document's layer stack as a whole: adding,
// deleting, stepping through, clearing and renaming layers, their opacity
// and visibility, the refresh of the layer preview, and the two renders
// of a layer stack at full size and at a quarter of it. Each takes the
// document window it acts on and does nothing without one; each reports
// its failures under its own name. Steps are pushed on the document's
// history only once their change has been made.

#include <QRect>

#include <cstdint>

class clsCollLayers;
class frmVLDoc;

namespace vlm {
class PictureBox;
}

namespace modLayerManagement {

// A new layer of the kind (LayerDrawMode) on top, current, as an AddLayer
// step, and the mode of its kind entered. A paint layer gets the paint
// buffer (the document's size, cleared) as its painting; one more than the
// document's reader takes is refused (vlm::acceptsNewPaintLayer). With the
// redraw flag the canvas is composed again; otherwise only the layer
// preview follows.
void addNewLayer(frmVLDoc *window, int32_t drawMode, bool redraw);
// The layer at the position (1 the top) removed as a DeleteLayer step, the
// mode of the new current layer entered and the canvas composed again.
// Nothing when it is the only layer or the position holds none.
void deleteLayer(frmVLDoc *window, int32_t position);
// The layer above (negative direction, the top wrapping to the bottom) or
// below (positive, the bottom wrapping to the top) made current, its mode
// entered and the canvas composed again; no step. Nothing with fewer than
// two layers; 0 only refreshes the command states.
void moveLayerIndexPosition(frmVLDoc *window, int32_t direction);
// "Clear All": after the question (none for an object layer without
// objects, which is left alone) the current layer's objects go, and a
// paint layer's painting too, as one ModifyLayer step.
void clearLayer(frmVLDoc *window);
// Asks for a new name for the current layer (at most 20 characters, blanks
// trimmed; an empty answer changes nothing); a name that a layer carries
// already, in any letter case, is refused. The document is marked changed;
// no step.
void renameLayer(frmVLDoc *window);
// The current layer's opacity (a whole percent) and the canvas composed
// again, without the command states. The document is marked changed; no
// step.
void setLayerOpacity(frmVLDoc *window, int32_t opacity);
// The visibility of the layer at the position; hiding the current layer
// ends its selection first, and a layer shown is drawn anew (no redraw
// draws a hidden one). The canvas is composed again, the command
// states refreshed only for the current layer. The document is marked
// changed; no step.
void setLayerVisibility(frmVLDoc *window, int32_t position, bool visible);
// The layer preview shows the window's current layer, when it is open;
// when only the area (document dots) changed, only its part is drawn again.
void showCurrentLayerSnapshot(frmVLDoc *window, const QRect &changed = QRect());
// The layers rendered into the destination with the window's page
// settings and the render flag: at full size, and at a quarter of it (the
// destination resized to the document's size divided by 4, each side
// rounded). No grid and no active-layer highlight. False when nothing was
// rendered.
bool generateLayersPicture(frmVLDoc *window, vlm::PictureBox &destination, clsCollLayers &layers,
                           int32_t renderFlag);
bool generateLayersSnapshot(frmVLDoc *window, vlm::PictureBox &destination, clsCollLayers &layers,
                            int32_t renderFlag);

} // namespace modLayerManagement

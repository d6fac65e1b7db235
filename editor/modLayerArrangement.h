#pragma once
// The moves of the current layer in its stack: one place up or down, to
// the top or to the bottom. Each ends the selection (with more than one
// layer), records a RepositionLayer step when the layer moved, composes the
// canvas again, and keeps the moved layer current. A layer already at that
// end does not move and nothing is recorded. Nothing without a window;
// failures are reported under the procedure's name.

class frmVLDoc;

namespace modLayerArrangement {

void raiseLayer(frmVLDoc *window);
void lowerLayer(frmVLDoc *window);
void layerSendToBack(frmVLDoc *window);
void layerBringToFront(frmVLDoc *window);

} // namespace modLayerArrangement
